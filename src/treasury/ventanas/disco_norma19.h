// The Norma 19 bank file of the labels window's receipts mode.
#pragma once

namespace informes {
class frmEtiquetas;
}

namespace tesoreria {

// Writes "CSB19_80" from the window's range, state, currency and folder, asking the receiving account.
void disco_norma19(informes::frmEtiquetas &v);

// Gives the labels window this writer.
void registra_disco_norma19();

} // namespace tesoreria
