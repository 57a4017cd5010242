#include "reports/sped/sped_regras.h"

#include "modelo/sementes_referencias.h"
#include "platform/db/erro.h"
#include "reports/dimob/dimob_sql.h"
#include "reports/dimob/municipios.h"
#include "reports/dimob/texto_fiscal.h"
#include "reports/sped/sped_escritor.h"
#include "reports/sped/sped_sql.h"

#include <cmath>

namespace sped {

namespace {

QString numero(double v)
{
    return QString::number(v, 'g', 15);
}

QString nomeLote(const spedsql::Lote& l)
{
    return QStringLiteral("Loteamento %1 Lote %2 Quadra '%3'").arg(numero(l.loteamento), numero(l.lote), l.quadra);
}

// (acumulado + recebido) / total x 100, with two decimals.
Currency percentual(Currency acumulado, Currency recebido, Currency total)
{
    const long double p = (acumulado + recebido).toLongDouble() * 100.0L / total.toLongDouble();
    return Currency::fromCentavos(std::llround(p * 100.0L));
}

} // namespace

const QList<Versao>& versoes()
{
    // Table 3.1.1 ("Tabela Versão do Leiaute") of the Guia Prático: the
    // version of the file is the one in force for the period declared.
    static const QList<Versao> tabela = {
        {QStringLiteral("002"), QDate(2011, 1, 1), QDate(2012, 6, 30)},
        {QStringLiteral("003"), QDate(2012, 7, 1), QDate(2018, 5, 31)},
        {QStringLiteral("004"), QDate(2018, 6, 1), QDate(2018, 12, 31)},
        {QStringLiteral("005"), QDate(2019, 1, 1), QDate(2019, 12, 31)},
        {QStringLiteral("006"), QDate(2020, 1, 1), QDate()},
    };
    return tabela;
}

namespace {

const Versao* versaoEm(const QDate& dia)
{
    if (!dia.isValid())
        return nullptr;
    for (const Versao& v : versoes())
        if (dia >= v.inicio && (!v.fim.isValid() || dia <= v.fim))
            return &v;
    return nullptr;
}

} // namespace

QString versaoDoPeriodo(const QDate& de, const QDate& ate)
{
    const Versao* inicio = versaoEm(de);
    if (!inicio || versaoEm(ate) != inicio)
        return {};
    return inicio->codigo;
}

QList<QChar> blocos(const QString& codVer)
{
    if (codVer == QLatin1String("002"))
        return {u'0', u'A', u'C', u'D', u'F', u'M', u'1', u'9'};
    for (const Versao& v : versoes())
        if (v.codigo == codVer)
            return {u'0', u'A', u'C', u'D', u'F', u'I', u'M', u'P', u'1', u'9'};
    return {};
}

bool ajustesDaBase(const QString& codVer)
{
    return codVer == QLatin1String("005") || codVer == QLatin1String("006");
}

QString validar(const Parametros& p)
{
    if (!p.concordo)
        return kConcorde;
    if (!p.de.isValid() || !p.ate.isValid())
        return QStringLiteral("Informe as datas \"De\" e \"Até\" do período.");
    if (p.de > p.ate)
        return QStringLiteral("A data \"De\" é posterior à data \"Até\".");
    if (versaoDoPeriodo(p.de, p.ate).isEmpty()) {
        const Versao* de = versaoEm(p.de);
        if (!de)
            return QStringLiteral("O período começa antes de 01/01/2011: a tabela de versões do leiaute da "
                                  "EFD-Contribuições começa nessa data. Escolha um período a partir dela.");
        const Versao* ate = versaoEm(p.ate);
        return QStringLiteral("O período passa da versão %1 do leiaute para a versão %2, que vale a partir de %3. "
                              "Gere um arquivo para cada parte do período.")
            .arg(de->codigo, ate ? ate->codigo : QStringLiteral("seguinte"),
                 ate ? ate->inicio.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    }
    if (p.contador.nome.trimmed().isEmpty())
        return QStringLiteral("Informe o nome do contador.");
    // Both identify the accountant in register 0100 and are required there.
    const QString cpf = fiscal::soDigitos(p.contador.cpf);
    if (cpf.size() != 11 || cpf != p.contador.cpf.trimmed().remove(u'.').remove(u'-'))
        return QStringLiteral("Informe o CPF do contador com 11 dígitos.");
    if (fiscal::textoPlano(p.contador.crc).trimmed().isEmpty())
        return QStringLiteral("Informe o CRC do contador.");
    const QString mun = p.contador.municipio.trimmed();
    if (mun.size() != 7 || fiscal::soDigitos(mun) != mun)
        return QStringLiteral("Informe o código do município do contador com os 7 dígitos da tabela do IBGE.");
    return {};
}

Resultado gerar(db::Database& banco, const Parametros& p)
{
    Resultado r;
    const QString versao = versaoDoPeriodo(p.de, p.ate);
    if (versao.isEmpty()) {
        r.impedimento = QStringLiteral("Nenhuma versão do leiaute da EFD-Contribuições vale para todo o período "
                                       "escolhido.");
        return r;
    }
    const spedsql::Empresa empresa = spedsql::empresa(banco);

    // The company's municipality, from the IBGE list (installed when missing).
    fiscal::TabelaMunicipios ibge = fiscal::TabelaMunicipios::carregar(banco, fiscal::ListaMunicipios::Ibge);
    if (ibge.vazia()) {
        try {
            esquema::instalarReferencias(banco);
        } catch (const db::Erro&) {
            // A read-only session: the message below says the list is missing.
        }
        ibge = fiscal::TabelaMunicipios::carregar(banco, fiscal::ListaMunicipios::Ibge);
        if (ibge.vazia()) {
            r.impedimento = QStringLiteral("A tabela de municípios do IBGE está vazia e não pôde ser preenchida "
                                           "agora. Abra esta tela com um usuário que possa gravar no banco de dados.");
            return r;
        }
    }
    const fiscal::TabelaMunicipios::Busca busca = ibge.procurar(empresa.cidade, empresa.uf);
    const std::optional<QString> codMun = busca.codigo;
    if (busca.ambiguo) {
        r.impedimento = QStringLiteral("Há mais de um município \"%1\" na tabela do IBGE e a UF da empresa (\"%2\") "
                                       "não indica qual é. Corrija a UF em Dados da Imobiliária.")
                            .arg(empresa.cidade.trimmed(), empresa.uf.trimmed());
        return r;
    }
    if (!codMun) {
        r.impedimento = QStringLiteral("A cidade da empresa \"%1\" não foi encontrada na tabela de municípios do "
                                       "IBGE. Corrija a cidade em Dados da Imobiliária.")
                            .arg(empresa.cidade.trimmed());
        return r;
    }
    const QString cnpj = fiscal::soDigitos(empresa.cnpj);
    const QString zero = valor(Currency());
    const Contador& c = p.contador;

    Escritor e;
    e.registro(QStringLiteral("0000"),
               {versao, QStringLiteral("0"), QString(), QString(), data(p.de), data(p.ate),
                empresa.nome, cnpj, empresa.uf, *codMun, QString(), QStringLiteral("00"), QStringLiteral("4")});
    e.registro(QStringLiteral("0001"), {QStringLiteral("0")});
    e.registro(QStringLiteral("0100"), {c.nome, c.cpf, c.crc, c.cnpj, c.cep, c.endereco, c.numero, c.complemento,
                                        c.bairro, QString(), QString(), QString(), c.municipio.trimmed()});
    // IND_APRO_CRED empty (cumulative regime only); IND_REG_CUM from "003" on.
    QStringList r0110{QStringLiteral("2"), QString(), QStringLiteral("1")};
    if (versao != QLatin1String("002"))
        r0110 << QStringLiteral("1");
    e.registro(QStringLiteral("0110"), r0110);
    e.registro(QStringLiteral("0140"),
               {QStringLiteral("1"), empresa.nome, cnpj, empresa.uf, empresa.ie, *codMun, QString(), QString()});
    e.fecharBloco(u'0');
    // The blocks of the version, in its order, each opened and closed even
    // without data: F and M carry the revenue, the others say they have none.
    const QList<QChar> ordem = blocos(versao);
    auto semDados = [&](QChar bloco) {
        e.registro(QString(bloco) + QStringLiteral("001"), {QStringLiteral("1")});
        e.fecharBloco(bloco);
    };
    for (QChar bloco : ordem) {
        if (bloco == u'F')
            break;
        if (bloco != u'0')
            semDados(bloco);
    }

    // Block F: one operation per lot with instalments received in the period.
    e.registro(QStringLiteral("F001"), {QStringLiteral("0")});
    e.registro(QStringLiteral("F010"), {cnpj});
    const auto somas = spedsql::somasPorLote(banco, p.de, p.ate);
    const auto loteamentos = spedsql::nomesLoteamentos(banco);
    const auto documentos = spedsql::documentos(banco);
    const Currency aliqPis = Currency::fromRaw(6500);
    const Currency aliqCofins = Currency::fromReais(3);
    for (const spedsql::Lote& lote : spedsql::lotes(banco)) {
        const auto it = somas.constFind(dimobsql::chaveLote(lote.loteamento, lote.quadra, lote.lote));
        if (it == somas.constEnd())
            continue;
        if (!it->temPagas) {
            for (const QDate& v : it->pagasSemData)
                r.avisos << QStringLiteral("%1: a parcela de vencimento %2 está paga mas não tem data de pagamento; "
                                           "não foi considerada.")
                                .arg(nomeLote(lote), v.toString(QStringLiteral("dd/MM/yyyy")));
            continue;
        }
        const spedsql::Somas& s = *it;
        for (const QDate& v : s.pagasSemData)
            r.avisos << QStringLiteral("%1: a parcela de vencimento %2 está paga mas não tem data de pagamento; não "
                                       "foi considerada.")
                            .arg(nomeLote(lote), v.toString(QStringLiteral("dd/MM/yyyy")));
        QString documento;
        if (lote.cliente && documentos.contains(lote.cliente)) {
            documento = fiscal::soDigitos(documentos.value(lote.cliente));
        } else {
            r.avisos << QStringLiteral("ERRO! Inconsistência de dados do cliente no Loteamento %1 Lote %2 Quadra '%3'")
                            .arg(numero(lote.loteamento), numero(lote.lote), lote.quadra);
        }
        Currency perc;
        if (s.totalVenda.isZero()) {
            r.avisos << QStringLiteral("%1: o valor total da venda (soma das parcelas) é zero; o percentual recebido "
                                       "foi escrito como 0,00.")
                            .arg(nomeLote(lote));
        } else {
            perc = percentual(s.acumulado, s.recebido, s.totalVenda);
        }
        // UNID_IMOB "02": land from a subdivision (a lot), not "04" (a unit of
        // a building incorporation).
        e.registro(QStringLiteral("F200"), {QStringLiteral("05"),
                                            QStringLiteral("02"),
                                            loteamentos.value(std::llround(s.loteamento)),
                                            QStringLiteral("Lote %1 da quadra %2").arg(numero(lote.lote),
                                                                                     lote.quadra.trimmed()),
                                            QString(),
                                            documento,
                                            data(s.pagamento),
                                            valor(s.totalVenda),
                                            valor(s.acumulado),
                                            valor(s.recebido),
                                            QStringLiteral("01"),
                                            zero,
                                            aliquota(aliqPis),
                                            zero,
                                            QStringLiteral("01"),
                                            zero,
                                            aliquota(aliqCofins),
                                            zero,
                                            valor(perc),
                                            QStringLiteral("4"),
                                            QString()});
        r.receita += s.recebido;
        ++r.operacoes;
    }
    e.fecharBloco(u'F');
    if (ordem.contains(u'I'))
        semDados(u'I');

    // Block M: the cumulative PIS and COFINS over the revenue received.
    const QString qtd = quantidade(Currency());
    const QString aliqQtd = aliquota(Currency());
    const QStringList zeros12(12, zero);
    e.registro(QStringLiteral("M001"), {QStringLiteral("0")});
    e.registro(QStringLiteral("M200"), zeros12);
    // M210 and M610: COD_CONT, VL_REC_BRT, VL_BC_CONT, [from "005": the base's
    // increase and reduction adjustments and the adjusted base], the rate, the
    // quantity base and rate, and the six values of the contribution.
    auto detalhe = [&](const Currency& aliq) {
        QStringList campos{QStringLiteral("54"), valor(r.receita), zero};
        if (ajustesDaBase(versao))
            campos << zero << zero << zero;
        campos << aliquota(aliq) << qtd << aliqQtd << zero << zero << zero << zero << zero << zero;
        return campos;
    };
    e.registro(QStringLiteral("M210"), detalhe(aliqPis));
    e.registro(QStringLiteral("M600"), zeros12);
    e.registro(QStringLiteral("M610"), detalhe(aliqCofins));
    e.fecharBloco(u'M');
    if (ordem.contains(u'P'))
        semDados(u'P');
    semDados(u'1');
    r.linhas = e.terminar();
    return r;
}

} // namespace sped
