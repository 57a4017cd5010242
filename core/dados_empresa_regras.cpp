/*
 * Reads and writes the logo path of the company row, builds the lists the form offers, and checks
 * CPF and CNPJ numbers. The table functions act on the table the caller passes and keep no state
 * of their own. A document check starts in avisoDocumento(), which counts the digits and picks the
 * validator; both validators get their digits from digitos() and their sums from
 * digitoVerificador().
 */
#include "core/dados_empresa_regras.h"
#include "modelo/log_erros.h"

#include "modelo/campos.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/fonte_dados.h"

#include <QtCore/QStringList>
#include <QtGui/QImageReader>

namespace dadosempresa {

namespace {
const QString CampoLogotipo = QString::fromLatin1(campos::Dados::Logotipo);
}

void mostrarPrimeiro(db::Table& dados)
{
    if (dados.active() && dados.state() == db::Estado::Navegacao)
        ui::executarAcao([&] {
            dados.first();
            return true;
        });
}

QString caminhoLogotipo(db::Table& dados)
{
    try {
        // A row being inserted counts even while the table holds none, so the state is tested
        // before isEmpty(); browsing an empty table gives an empty path.
        if (dados.active() && (dados.state() != db::Estado::Navegacao || !dados.isEmpty()))
            return dados.campo(CampoLogotipo).asString();
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    return {};
}

bool escreverLogotipo(db::Table& dados, const QString& arquivo)
{
    return ui::executarAcao([&] {
        // Only the field changes here; saving the row is left to the caller.
        dados.campo(CampoLogotipo).setAsString(arquivo);
        return true;
    });
}

QString filtroImagens()
{
    QStringList padroes;
    for (const QByteArray& f : QImageReader::supportedImageFormats())
        padroes << QStringLiteral("*.") + QString::fromLatin1(f);
    return QStringLiteral("Imagens (%1);;Todos os arquivos (*)").arg(padroes.join(u' '));
}

const QStringList& estados()
{
    static const QStringList lista = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"), QStringLiteral("BA"),
        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
        QStringLiteral("MG"), QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"),
        QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"), QStringLiteral("SE"),
        QStringLiteral("SP"), QStringLiteral("TO"),
    };
    return lista;
}

namespace {

QList<int> digitos(const QString& texto, int caracteres)
{
    QList<int> d;
    // The limit counts characters, not digits: 14 and 18 are the lengths of a CPF and a CNPJ
    // written with their punctuation.
    for (const QChar c : texto.left(caracteres))
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d << c.digitValue();
    return d;
}

// 11 - (sum of the weighted digits mod 11), 0 for 10 and 11.
int digitoVerificador(const QList<int>& d, const QList<int>& pesos, int extra = 0)
{
    int soma = extra;
    // Each weight needs a digit, so the validators check the length first. The first check digit,
    // already doubled, reaches the second sum through extra.
    for (int i = 0; i < pesos.size(); ++i)
        soma += d.at(i) * pesos.at(i);
    const int r = 11 - soma % 11;
    return r >= 10 ? 0 : r;
}

} // namespace

std::optional<bool> ValidaCPF(const QString& texto)
{
    const QList<int> d = digitos(texto, 14);
    if (d.size() < 9)
        return std::nullopt;
    if (d.size() < 11)
        return false;
    // For 111.444.777-35 the first sum is 162, remainder 8, giving 3; the second is 198 + 2 * 3 =
    // 204, remainder 6, giving 5.
    const int d1 = digitoVerificador(d, {10, 9, 8, 7, 6, 5, 4, 3, 2});
    const int d2 = digitoVerificador(d, {11, 10, 9, 8, 7, 6, 5, 4, 3}, 2 * d1);
    return d1 == d.at(9) && d2 == d.at(10);
}

std::optional<bool> ValidaCNPJ(const QString& texto)
{
    const QList<int> d = digitos(texto, 18);
    if (d.size() < 12)
        return std::nullopt;
    if (d.size() < 14)
        return false;
    // For 11.222.333/0001-81 the first sum is 102, remainder 3, giving 8; the second is 104 + 2 *
    // 8 = 120, remainder 10, giving 1.
    const int d1 = digitoVerificador(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    const int d2 = digitoVerificador(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3}, 2 * d1);
    return d1 == d.at(12) && d2 == d.at(13);
}

QString avisoDocumento(const QString& texto)
{
    const int n = int(digitos(texto, 18).size());
    if (n == 11)
        return ValidaCPF(texto) == false ? CpfInvalido : QString();
    // An optional without a value is not equal to false, so too few digits give no warning, while
    // 12 or 13 digits do.
    return ValidaCNPJ(texto) == false ? CnpjInvalido : QString();
}

} // namespace dadosempresa
