// The document import window: the type, the number range and the run.
#include "admin/frmImportacionDocumentos.h"

#include "admin/frmTeclas.h"
#include "admin/traspaso.h"
#include "services/ventanas/ayudas_ventana.h"
#include "services/errores.h"
#include "services/formatos.h"
#include "services/mensajes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>

using namespace servicios;

namespace admin {

// Runs the import of numbered sales documents from another company's file. The base window
// supplies the boxes, the password question and the run with its progress; this class fills the
// lists and checks the input. The lists are filled from this constructor because a virtual call
// made inside the base constructor would not reach the override here. On a run, the checks go from
// the cheapest to the confirmation, and the first that fails ends it with nothing imported.
frmImportacionDocumentos::frmImportacionDocumentos(QWidget *parent) : frmImportacionDatos(parent, true)
{
    carga_ficheros();
}

void frmImportacionDocumentos::carga_ficheros()
{
    comFichero->clear();
    comFichero->addItems(tipos_documentos_importables());
    comFichero->setCurrentIndex(0);
    // Overwriting is not offered for documents: the list holds the single answer "No" and is
    // disabled.
    comSobreescribir->clear();
    comSobreescribir->addItem(QStringLiteral("No"));
    comSobreescribir->setCurrentIndex(0);
    comSobreescribir->setEnabled(false);
}

void frmImportacionDocumentos::procesa()
{
    const QString tipo = comFichero->currentText();
    if (bdCampo[0]->text().isEmpty()) {
        mensaje(QStringLiteral("Debe elegir alguna empresa de origen para importar."), Icono::Informacion, Botones::Aceptar,
                windowTitle());
        return;
    }
    if (bdCampo[1]->text().isEmpty() || bdCampo[2]->text().isEmpty()) {
        mensaje(QStringLiteral("Debe de delimitar los números de ") + tipo + QStringLiteral(" a importar."), Icono::Informacion,
                Botones::Aceptar, windowTitle());
        return;
    }
    // toLongLong gives 0 for text that is not a number. Both ends belong to the accepted input, so
    // 100 to 100 passes and 20 to 10 is refused below.
    const qint64 desde = bdCampo[1]->text().toLongLong();
    const qint64 hasta = bdCampo[2]->text().toLongLong();
    if (desde > hasta) {
        mensaje(QStringLiteral("El número final no puede ser inferior al número inicial de ") + tipo, Icono::Informacion,
                Botones::Aceptar, windowTitle());
        return;
    }
    if (!origen_permitido())
        return;
    if (mensaje(QStringLiteral("¿Confirma el inicio del proceso?"), Icono::Pregunta, Botones::SiNo, windowTitle()) != Si)
        return;
    OpcionesTraspaso op;
    importa(op, tipo, [&](const OpcionesTraspaso &o) { return importa_documentos(bdCampo[0]->text(), ruta_destino(), tipo, desde, hasta, o); });
}

} // namespace admin
