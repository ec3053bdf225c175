// Folder a of the circle case: the header folder b includes.
#pragma once
