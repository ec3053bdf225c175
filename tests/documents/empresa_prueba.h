// The document tests' company: the shared test company of tests/support.
#pragma once

#include "support/empresa_prueba.h"

#include "calculations/otra_empresa.h"
#include "schema/schema.h"
#include "services/globales.h"

using prueba::Campos;
using prueba::CuentaSentencias;
