// A click into the empty part of a masked field (a date, a postal code, a
// CPF or CNPJ, a phone, a year) leaves the cursor on the first free position,
// where the next digit goes, instead of past the mask's end where Qt puts it
// and where no typing is taken. A click among the characters already typed
// keeps its place (the clerk corrects one), and a drag keeps its selection.
//
// Every QLineEdit with an input mask follows it once the program has called
// acompanharMascaras() (ui::usarDialogosQt() does, right after the
// application object exists); the masked data-aware edits call it too.
#pragma once

class QLineEdit;
class QString;

namespace ui {

// The position of the first input position after the last character typed
// in the edit's mask (the first input position when nothing is typed; the
// end when every position is filled). -1 for an edit without a mask.
int primeiraPosicaoLivre(const QLineEdit& edit);

// Installs the rule for every masked QLineEdit of the application; calling it
// again does nothing.
void acompanharMascaras();

} // namespace ui
