// Support for the slip tests: a complete title of a test bank, a fixture with
// the test banks, a fixed clock and a temporary folder, and the printed page
// read back as phrases (runs of words on one line) with their boxes, so that a
// test can ask which caption a printed value stands under.
#pragma once

#include "boleto/motor/relogio.h"
#include "boleto/motor/titulo.h"
#include "tests/boleto/layout/bancos_teste.h"
#include "tests/support/apoio_pdf.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(u'|').toStdString() << ']';
}

// A title with every printed field set, of the bank `codigo`.
TTitulo tituloCompleto(const QString& codigo, int n = 7);

// A temporary folder and the clock fixed at 05/03/2024.
class PastaEDiaFixos : public ::testing::Test {
protected:
    QString arq(const QString& nome) const { return m_dir.filePath(nome); }

    QTemporaryDir m_dir;
    relogio::Fixo m_relogio{QDateTime(QDate(2024, 3, 5), QTime(9, 30))};
};

// The same with the test banks registered.
class BoletoTeste : public PastaEDiaFixos {
protected:
    BancosDeTeste m_bancos;
};

// Reads back the one-page PDF of `titulo`'s slip: the barcode decoded at 300
// dpi is the title's, the digitable line stands at the top right of the payer's
// receipt and of the compensation slip, and every filled value stands under its
// caption (a copy of the title is filled to know the texts).
void conferirPaginaDoBoleto(const QString& pdf, const TTitulo& titulo, const QString& pastaTemp);

namespace frases {

struct Frase {
    QString texto;
    QRectF caixa; // points from the page's top-left corner
    int pagina = 1;
};

// The words of every page grouped into phrases: words on one line with no
// more than a blank between them.
std::vector<Frase> ler(const QString& pdf);
// Every phrase equal to `texto`, top to bottom.
std::vector<Frase> todas(const std::vector<Frase>& fs, const QString& texto);
// The caption of a value: the nearest phrase starting at or left of the
// value's left edge on the line just above it ("" when there is none).
QString legendaAcima(const std::vector<Frase>& fs, const Frase& valor);
// The phrase just before the value on its own line ("" when there is none).
QString anterior(const std::vector<Frase>& fs, const Frase& valor);
// The captions of every occurrence of the value, top to bottom.
QStringList legendasDe(const std::vector<Frase>& fs, const QString& valor);

} // namespace frases
