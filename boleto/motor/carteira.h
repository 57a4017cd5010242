// The carteira of an account, read one way for everything a bank makes of it:
// the slip's text, the barcode, the nosso número's check digit and every field
// of both remittance layouts (details and headers).
//
// Each bank declares how it reads the carteira (TBancoBase::RegraCarteira):
// - Livre: the text as typed (the bank places it nowhere by position);
// - Numero: digits only, at most `largura` of them once the zeros in front
//   are left out ("9", "09" and "009" are the same carteira), or exactly
//   `largura` digits when `exata`;
// - Codigo: letters or digits, the same width rule;
// - ComVariacao (Banco do Brasil): the carteira's 2 digits, then optionally
//   its variation's 3 digits, after "/", "-", a blank (blanks around the sign
//   allowed) or nothing: "17", "17/019", "17-019", "17 019", "17019".
// Blanks around the text never count. An empty text reads as no carteira (the
// account may still be being set up; a bank whose barcode needs one refuses
// the slip there).
//
// A text the bank's rule cannot read is refused with the reason in Portuguese,
// naming the bank, the text and what the bank takes, so that no part of the
// slip or of a file reads one part of it and another part another: the
// account screen refuses to save it, the slip and the remittance refuse the
// title (ErroBoleto).
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>

class TTitulo;
class TBancoBase;

struct TRegraCarteira {
    enum class Tipo { Livre, Numero, Codigo, ComVariacao };
    Tipo tipo = Tipo::Livre;
    int largura = 0;
    bool exata = false;
    const char16_t* exemplo = u"";
};

// A carteira as its bank reads it: the carteira itself (the text without the
// variation, blanks around it removed, otherwise as typed) and Banco do
// Brasil's variation (3 digits; empty when none was typed).
struct TCarteira {
    QString Carteira;
    QString Variacao;
};

struct TLeituraCarteira {
    TCarteira carteira;
    QString motivo; // empty: read
    bool lida() const { return motivo.isEmpty(); }
};

// Reads `texto` by `regra`; `banco` names the bank in the reason ("001 -
// BANCO DO BRASIL").
TLeituraCarteira LerCarteira(const TRegraCarteira& regra, QStringView texto, const QString& banco);
// Reads `texto` by the rule of the bank registered under `codigoBanco` (any
// form: "1", "001"); a code without rules reads the text as typed.
TLeituraCarteira LerCarteiraDoBanco(QStringView codigoBanco, QStringView texto);
// The title's carteira by the rule of `banco`; ErroBoleto with the reason when
// the rule cannot read it.
TCarteira CarteiraDoTitulo(const TTitulo& titulo, const TBancoBase& banco);
// The same by the title's own bank (the text as typed for a bank without rules).
TCarteira CarteiraDoTitulo(const TTitulo& titulo);
