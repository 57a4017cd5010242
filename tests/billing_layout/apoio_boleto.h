// Support for the slip tests: a complete title of a test bank, a fixture with
// the test banks, a fixed clock and a temporary folder, and the printed page
// read back as phrases (runs of words on one line) with their boxes, so that a
// test can ask which caption a printed value stands under.
#pragma once

#include "billing/motor/relogio.h"
#include "billing/motor/titulo.h"
#include "tests/billing_layout/bancos_teste.h"
#include "tests/platform_report/apoio_pdf.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(u'|').toStdString() << ']'; }

// A title with every printed field set, of the bank `codigo`.
TTitulo tituloCompleto(const QString& codigo, int n = 7);

class BoletoTeste : public ::testing::Test {
protected:
    QString arq(const QString& nome) const { return m_dir.filePath(nome); }

    QTemporaryDir m_dir;
    BancosDeTeste m_bancos;
    relogio::Fixo m_relogio{QDateTime(QDate(2024, 3, 5), QTime(9, 30))};
};

namespace frases {

struct Frase {
    QString texto;
    QRectF caixa;   // points from the page's top-left corner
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
