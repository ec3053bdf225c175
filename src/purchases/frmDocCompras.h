// The purchase document window: supplier orders and purchase delivery notes on the document
// frame, with the supplier's terms, notice and credit-risk warning, and the tools page
// (conversion, which for a delivery note is its registration as a purchase invoice).
#pragma once

#include "document_windows/frmDocumento.h"

class QComboBox;
class QPushButton;

namespace documentos {
struct Tercero;
}

namespace compras {

// The supplier's notice and, when the company warns of it, its credit risk, titled with its code
// and name, as leaving a supplier box shows them.
void avisa_proveedor(const documentos::Tercero &proveedor, const QString &codigo, const QString &nombre);

class frmDocCompras : public ventanas_documento::frmDocumento {
    Q_OBJECT
public:
    explicit frmDocCompras(const QString &tipo, QWidget *parent = nullptr);

    QPushButton *btnEtiquetas = nullptr;

    // Converts the stored document into the type chosen in comConvertir through document generation.
    void convertir() override;
    // The labels window on the shown document's articles (once a labels window is registered).
    void etiquetas_documento() override;

protected:
    void sale_caja_propia(int indice) override;
    void pon_tercero(const documentos::Tercero *d) override;
    void prepara_propios() override;
    void al_mostrar() override;

    // The invoices window built on this one, named clase and describing its types by describe.
    frmDocCompras(const QString &clase, DescribeTipo describe, QWidget *parent) : frmDocumento(clase, describe, parent) {}

    // The tools page's conversion controls and the labels button, on the page given.
    void prepara_utiles(QWidget *utiles);
    // The labels button with its key.
    QPushButton *prepara_etiquetas();
};

} // namespace compras
