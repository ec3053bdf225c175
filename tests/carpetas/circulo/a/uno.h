// Folder a of the circle case: includes folder b.
#pragma once
#include "b/dos.h"
