// The registry of the point of sale's device, register, ticket and closing windows.
#pragma once

void registra_ventanas_pos();
