// Folder b of the circle case: includes folder a back.
#pragma once
#include "a/tres.h"
