// The printer list of the output windows.
#include "reports/ventanas/impresoras_ventana.h"

#include "services/impresora_aplicacion.h"
#include "services/errores.h"

#include <QComboBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

using namespace servicios;

namespace informes {

void conecta_impresoras(QComboBox *lista, QPushButton *propiedades)
{
    QObject::connect(propiedades, &QPushButton::clicked, propiedades, [propiedades] {
        // The dialog works directly on the application's shared printer, so what is accepted in it
        // holds for later printing and the result of exec needs no handling.
        QPrintDialog d(&impresora_aplicacion(), propiedades->window());
        d.exec();
    });
    // activated comes only from the user's choice, so setCurrentIndex in llena_impresoras does not
    // set the printer again.
    QObject::connect(lista, &QComboBox::activated, lista, [](int i) {
        const QList<QPrinterInfo> todas = QPrinterInfo::availablePrinters();
        // The printers are asked for anew and matched by position; the check covers a list that
        // has shrunk since it was filled.
        if (i >= 0 && i < todas.size())
            impresora_aplicacion().setPrinterName(todas.at(i).printerName());
    });
}

void llena_impresoras(QComboBox *lista, QPushButton *propiedades)
{
    lista->clear();
    propiedades->setEnabled(false);
    if (!servicios::hay_impresora())
        return;
    const QList<QPrinterInfo> todas = QPrinterInfo::availablePrinters();
    const QString actual = impresora_aplicacion().printerName();
    // The first entry is shown when no installed printer has the application's printer name.
    int elegida = 0;
    for (int i = 0; i < todas.size(); ++i) {
        lista->addItem(servicios::impresora_en(todas.at(i)));
        if (todas.at(i).printerName() == actual)
            elegida = i;
    }
    lista->setCurrentIndex(elegida);
    propiedades->setEnabled(true);
}

} // namespace informes
