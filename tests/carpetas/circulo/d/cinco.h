// Folder d of the circle case: includes the logic of folder c.
#pragma once
#include "c/seis.h"
