// The windows of folder c, which count as folder c: include folder d.
#pragma once
#include "d/cinco.h"
