#include "lots/carne_lote/carne_lote_regras.h"

#include "modelo/campos.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "rentals/recibos/recibos_sql.h"

#include <cmath>

namespace carnelote {

namespace {

namespace L = campos::Lotes_;
namespace T = campos::Loteamento;
namespace R = campos::Parcelamento;

QString nome(const char* c)
{
    return QString::fromLatin1(c);
}

qint64 inteiro(const db::Field& f)
{
    return f.isNull() ? 0 : qint64(std::llround(f.asFloat()));
}

bool soDigitos(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString semZerosAEsquerda(QString t)
{
    while (t.size() > 1 && t.front() == QLatin1Char('0'))
        t.remove(0, 1);
    return t;
}

} // namespace

CarneLote carneDoLote(db::Database& banco, qint64 codigoLote, const carnes::Periodo& periodo)
{
    CarneLote c;
    c.localPagamento = recibos::sql::agencia(banco).nome;
    auto lote = recibos::sql::selecionar(banco, QStringLiteral("SELECT * FROM lotes_ WHERE codigo = ?"), {codigoLote},
                                         nome(L::TABELA));
    if (lote->eof())
        return c;
    const qint64 loteamento = inteiro(lote->campo(nome(L::Loteamento)));
    const QString quadra = lote->campo(nome(L::Quadra)).asString();
    const qint64 numero = inteiro(lote->campo(nome(L::Lote)));
    c.endereco = lote->campo(nome(L::Endereco)).asString();
    if (auto p = recibos::sql::pessoa(banco, inteiro(lote->campo(nome(L::Cliente))))) {
        c.cliente = p->nome;
        c.cpf = p->cpf;
    }
    auto sub = recibos::sql::selecionar(banco, QStringLiteral("SELECT * FROM loteamento WHERE codigo = ?"),
                                        {loteamento}, nome(T::TABELA));
    if (!sub->eof()) {
        c.bairro = sub->campo(nome(T::Bairro)).asString();
        c.cidade = sub->campo(nome(T::Cidade)).asString();
    }
    auto cfg = recibos::sql::selecionar(banco, QStringLiteral("SELECT instrucoes FROM configuracoes"), {},
                                        nome(campos::Configuracoes::TABELA));
    if (!cfg->eof())
        c.instrucoes = cfg->campo(nome(campos::Configuracoes::Instrucoes)).asString();

    auto q = recibos::sql::selecionar(banco,
                                      QStringLiteral("SELECT * FROM parcelamento WHERE loteamento = ? AND quadra = ? "
                                                     "AND lote = ? AND vencimento >= ? AND vencimento <= ? "
                                                     "ORDER BY vencimento, codigo"),
                                      {double(loteamento), quadra, double(numero), periodo.de, periodo.ate},
                                      nome(R::TABELA));
    for (; !q->eof(); q->next()) {
        CupomLote cp;
        cp.codigo = q->campo(nome(R::Codigo)).asLargeInt();
        cp.vencimento = q->campo(nome(R::Vencimento)).asDate();
        cp.pagar = q->campo(nome(R::Pagar)).asCurrency();
        cp.quadra = q->campo(nome(R::Quadra)).asString();
        cp.lote = QString::number(inteiro(q->campo(nome(R::Lote))));
        cp.parcela = q->campo(nome(R::Parcela)).asString();
        cp.barras = carnes::chaveDaBarra(q->campo(nome(R::Barras)).asFloat());
        c.cupons.push_back(std::move(cp));
    }
    return c;
}

bool imprimeEan13(const QString& chave)
{
    return soDigitos(chave) && chave.size() <= 12;
}

int digitoEan13(const QString& doze)
{
    int soma = 0;
    for (int i = 0; i < 12 && i < doze.size(); ++i)
        soma += (doze[i].unicode() - '0') * (i % 2 == 0 ? 1 : 3);
    return (10 - soma % 10) % 10;
}

QStringList chavesLidas(const QString& lido)
{
    const QString t = lido.trimmed();
    QStringList chaves;
    if (!soDigitos(t))
        return chaves;
    if (t.size() == 13 && digitoEan13(t.left(12)) == t.back().unicode() - '0')
        chaves << semZerosAEsquerda(t.left(12));
    // A key never starts with a zero: digits that do are an EAN-13's padding.
    if (t.front() != QLatin1Char('0') && !chaves.contains(t))
        chaves << t;
    return chaves;
}

std::vector<qint64> parcelasDaLeitura(db::Database& banco, const QString& lido)
{
    std::vector<qint64> codigos;
    for (const QString& chave : chavesLidas(lido)) {
        bool ok = false;
        const double valor = chave.toDouble(&ok);
        if (!ok || valor <= 0)
            continue;
        auto q = recibos::sql::selecionar(
            banco, QStringLiteral("SELECT codigo FROM parcelamento WHERE barras = ? ORDER BY vencimento, codigo"),
            {valor}, nome(R::TABELA));
        for (; !q->eof(); q->next())
            codigos.push_back(q->campo(nome(R::Codigo)).asLargeInt());
    }
    return codigos;
}

} // namespace carnelote
