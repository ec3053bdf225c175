// The customer record as the customer window shows and writes it: the boxes, their fields and keys.
#pragma once

#include "masters/frmFichero.h"

DescripcionFichero descripcion_clientes();

// Tax regime of the combo: list position 0 "E", 1 "I", 2 "R"; -1 for any other letter.
int posicion_impuestos(const QString &letra);
QString letra_impuestos(int posicion);
