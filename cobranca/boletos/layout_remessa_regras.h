// The remittance layouts ("CNAB240", "CNAB400") each bank's writer makes, so
// the billing form's "Layout" offers only what the account's bank can write
// and a refusal is told before any question, with its reason.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace boletos {

// The layouts the bank (three-digit code, "341" or "0341" style accepted)
// writes, in the order offered; empty for a bank without a remittance writer.
QStringList layoutsDoBanco(const QString& bancoNumero);
// Every layout the form knows, offered when no account is known.
QStringList todosLayouts();
// The layout offered first: the bank's only one, or CNAB240 when it has both.
QString layoutPadrao(const QString& bancoNumero);
// "" when the bank writes `layout`; otherwise the reason, for the clerk.
QString conferirLayout(const QString& bancoNumero, const QString& layout);

} // namespace boletos
