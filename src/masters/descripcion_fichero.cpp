// Building the rows of a master window's description.
#include "masters/descripcion_fichero.h"

CampoFichero campo_fichero(int indice, const char *campo, const char *etiqueta, int pestana, int ancho,
                           TeclasCampo teclas, TipoCampo tipo, const char *grupo)
{
    CampoFichero c;
    c.indice = indice;
    c.campo = QString::fromUtf8(campo);
    c.etiqueta = QString::fromUtf8(etiqueta);
    c.pestana = pestana;
    c.ancho = ancho;
    c.teclas = teclas;
    c.tipo = tipo;
    c.grupo = QString::fromUtf8(grupo);
    return c;
}
