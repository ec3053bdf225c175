// Folder c of the circle case: its logic, which folder d includes.
#pragma once
