#include "lots/parcelamento/tabela_price_regras.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/os/arquivo_salvo.h"
#include "platform/text/win1252.h"
#include "rentals/datas_dinheiro.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <cmath>
#include <stdexcept>

namespace parcelamento {

namespace {

namespace P = campos::Parcelamento;

QString celula(const QString& c)
{
    if (!c.contains(QLatin1Char(';')))
        return c;
    QString d = c;
    d.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + d + QLatin1Char('"');
}

} // namespace

QStringList cabecalhoPrice()
{
    return {QStringLiteral("Parcela"), QStringLiteral("Valor da Parcela Prevista"), QStringLiteral("Juros"),
            QStringLiteral("Amortização"), QStringLiteral("Saldo Amortizado")};
}

QList<LinhaPrice> tabelaPrice(Currency pv, double percentual, int n)
{
    QList<LinhaPrice> r;
    if (!(percentual > 0) || !std::isfinite(percentual) || n <= 0)
        return r;
    try {
        const double i = percentual / 100.0;
        const double fator = 1.0 - std::pow(1.0 + i, -static_cast<double>(n));
        const Currency pmt = imoveis::Arredondar(pv.toDouble() * i / fator, 2);
        double b = pv.toDouble();
        r.reserve(n);
        for (int k = 1; k <= n; ++k) {
            LinhaPrice l;
            l.parcela = k;
            l.prestacao = pmt;
            l.juros = imoveis::Arredondar(i * b, 10);
            l.amortizacao = imoveis::Arredondar(pmt.toDouble() - i * b, 10);
            l.saldo = imoveis::Arredondar(b - l.amortizacao.toDouble(), 10);
            b = l.saldo.toDouble();
            r.append(l);
        }
    } catch (const std::exception&) {
        r.clear(); // amounts beyond what money holds: no table
    }
    return r;
}

BasePrice basePrice(TdmDados& dm, const ChaveLote& lote)
{
    BasePrice b;
    db::Table t(dm.banco(), dm.TblParcelamento->definicao());
    t.setFiltro(db::Filtro::e({filtroLote(lote), db::Filtro::naoNulo(QString::fromLatin1(P::Dt_Cadastro))}));
    t.open();
    for (bool ok = t.first(); ok; ok = t.next()) {
        if (!t.campo(P::Parcela).asString().contains(QLatin1Char('/')))
            continue;
        ++b.n;
        b.soma += t.campo(P::Pagar).asCurrency();
    }
    return b;
}

QStringList textosLinha(const LinhaPrice& l)
{
    return {QString::number(l.parcela), l.prestacao.toStringReais(), l.juros.toStringReais(),
            l.amortizacao.toStringReais(), l.saldo.toStringReais()};
}

QByteArray csvEvolucao(const QList<LinhaPrice>& linhas)
{
    QString s;
    auto linha = [&](const QStringList& cs) {
        QStringList q;
        for (const QString& c : cs)
            q << celula(c);
        s += q.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    };
    linha(cabecalhoPrice());
    for (const LinhaPrice& l : linhas)
        linha(textosLinha(l));
    linha({QString(), QString(), QString(), QString(), QString()});
    return win1252::codificar(s);
}

bool gravarEvolucao(const QString& caminho, const QList<LinhaPrice>& linhas, QString* erro)
{
    const QString recusa = arquivos::gravarArquivo(caminho, csvEvolucao(linhas), QStringLiteral("o arquivo CSV"));
    if (!recusa.isEmpty() && erro)
        *erro = recusa;
    return recusa.isEmpty();
}

QString caminhoPadraoEvolucao()
{
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (pasta.isEmpty())
        pasta = QDir::homePath();
    return QDir(pasta).filePath(QStringLiteral("evolucao.csv"));
}

QString mensagemEvolucaoNaoAberta(const QString& caminho)
{
    return QStringLiteral("A evolução foi gravada em %1, mas não foi possível abrir o arquivo: não existe um programa "
                          "associado ou capaz de abrir este arquivo.")
        .arg(QDir::toNativeSeparators(caminho));
}

} // namespace parcelamento
