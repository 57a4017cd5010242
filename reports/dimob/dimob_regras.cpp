#include "reports/dimob/dimob_regras.h"

#include "platform/text/registro_erro.h"
#include "reports/dimob/dimob_sql.h"
#include "reports/dimob/municipios.h"
#include "reports/dimob/texto_fiscal.h"

#include <QtCore/QMap>
#include <QtCore/QSet>
#include <cmath>

namespace dimob {

namespace {

QString numeroImovel(qint64 codigo)
{
    return QString::number(codigo);
}

QString nomeLote(const dimobsql::Lote& l)
{
    return QStringLiteral("Loteamento %1, quadra \"%2\", lote %3")
        .arg(l.loteamento, 0, 'g', 15)
        .arg(l.quadra.trimmed())
        .arg(l.lote, 0, 'g', 15);
}

// The municipality codes of the run: the table read once, and the chooser's
// pick remembered for the city, so it is asked once per city.
class Municipios {
public:
    Municipios(db::Database& banco, const Interacao& i)
        : m_tabela(fiscal::TabelaMunicipios::carregar(banco, fiscal::ListaMunicipios::Dimob)), m_interacao(i)
    {}
    bool vazia() const { return m_tabela.vazia(); }

    // The code of the property's city in its state; 0 and a line in `erros`
    // when none (a name found in several states without the state to choose
    // is listed, never guessed).
    int codigo(const QString& cidade, const QString& uf, const QString& quem, QStringList& erros)
    {
        const QString chave = fiscal::chaveMunicipio(cidade);
        if (chave.isEmpty()) {
            erros << QStringLiteral("%1: a cidade não está preenchida.").arg(quem);
            return 0;
        }
        const QString chaveUf = chave + u'|' + uf.trimmed().toUpper();
        std::optional<QString> texto;
        if (m_escolhidos.contains(chaveUf)) {
            texto = m_escolhidos.value(chaveUf);
        } else {
            const fiscal::TabelaMunicipios::Busca b = m_tabela.procurar(cidade, uf);
            if (b.ambiguo) {
                erros << QStringLiteral("%1: há mais de um município \"%2\" na tabela de municípios e a UF do imóvel "
                                        "(\"%3\") não indica qual é. Corrija a UF do imóvel ou importe a lista "
                                        "oficial de municípios com a UF de cada um.")
                             .arg(quem, cidade.trimmed(), uf.trimmed());
                return 0;
            }
            texto = b.codigo;
            if (!texto && m_interacao.escolherCidade)
                texto = m_interacao.escolherCidade(cidade.trimmed());
            m_escolhidos.insert(chaveUf, texto);
        }
        if (!texto) {
            erros << QStringLiteral("%1: a cidade \"%2\" não foi encontrada na tabela de municípios.")
                         .arg(quem, cidade.trimmed());
            return 0;
        }
        bool ok = false;
        const int n = texto->trimmed().toInt(&ok);
        if (!ok || n < 0 || n > 9999) {
            erros << QStringLiteral("%1: o código de município \"%2\" da cidade \"%3\" não é um número de até 4 "
                                    "dígitos.")
                         .arg(quem, texto->trimmed(), cidade.trimmed());
            return 0;
        }
        return n;
    }

    // The declarant's code: its city looked up in its state now (what was
    // typed or picked on the form is not trusted to be current), or, without a
    // city, the code typed when the table has it. Empty, with the reason in
    // `erro`, when there is none.
    QString declarante(const Declarante& d, QString& erro) const
    {
        const QString cidade = d.cidade.trimmed();
        if (!cidade.isEmpty()) {
            const fiscal::TabelaMunicipios::Busca b = m_tabela.procurar(cidade, d.uf);
            bool ok = false;
            const int n = b.codigo ? b.codigo->trimmed().toInt(&ok) : -1;
            if (b.codigo && ok && n >= 0 && n <= 9999)
                return QStringLiteral("%1").arg(n, 4, 10, QChar(u'0'));
            erro = b.ambiguo
                       ? QStringLiteral("Declarante: há mais de um município \"%1\" na tabela de municípios; "
                                        "informe a UF do declarante.")
                             .arg(cidade)
                       : QStringLiteral("Declarante: a cidade \"%1\" (UF \"%2\") não foi encontrada na tabela "
                                        "de municípios da Receita Federal; o arquivo não foi gerado.")
                             .arg(cidade, d.uf.trimmed());
            return {};
        }
        const QString digitado = fiscal::soDigitos(d.municipio);
        if (!digitado.isEmpty() && digitado.toInt() > 0 && m_tabela.temCodigo(digitado))
            return QStringLiteral("%1").arg(digitado.toInt(), 4, 10, QChar(u'0'));
        erro = digitado.isEmpty() || digitado.toInt() == 0
                   ? QStringLiteral("Declarante: informe a cidade (ou o código do município da tabela da Receita "
                                    "Federal); o arquivo não foi gerado.")
                   : QStringLiteral("Declarante: o código de município \"%1\" não está na tabela de municípios da "
                                    "Receita Federal; o arquivo não foi gerado.")
                         .arg(d.municipio.trimmed());
        return {};
    }

private:
    fiscal::TabelaMunicipios m_tabela;
    const Interacao& m_interacao;
    QHash<QString, std::optional<QString>> m_escolhidos;
};

// The lot's sale contract: the latest one made out to the lot's buyer, else
// the latest one that names no buyer; none otherwise (a contract of an
// earlier buyer is not this sale's).
std::optional<dimobsql::ContratoLote> contratoDaVenda(const QList<dimobsql::ContratoLote>& contratos, qint64 comprador)
{
    for (const dimobsql::ContratoLote& c : contratos)
        if (comprador && c.comprador == comprador)
            return c;
    for (const dimobsql::ContratoLote& c : contratos)
        if (c.comprador == 0)
            return c;
    return std::nullopt;
}

// The line that says how many lots with payments in the period the status
// chosen left out, by their status.
QString lotesDeOutroStatus(db::Database& banco, double escolhido, const QMap<double, int>& porStatus, int semStatus,
                           int total)
{
    QHash<qint64, QString> nomes;
    for (const dimobsql::Opcao& o : dimobsql::listaStatus(banco))
        nomes.insert(std::llround(o.codigo), o.nome);
    auto nomeDe = [&](double codigo) {
        const qint64 c = std::llround(codigo);
        return nomes.contains(c) ? QStringLiteral("\"%1\"").arg(nomes.value(c))
                                 : QStringLiteral("%1 (que não está na lista de status)").arg(c);
    };
    QStringList partes;
    for (auto it = porStatus.cbegin(); it != porStatus.cend(); ++it)
        partes << QStringLiteral("%1 com o status %2").arg(it.value()).arg(nomeDe(it.key()));
    if (semStatus > 0)
        partes << QStringLiteral("%1 sem status").arg(semStatus);
    return QStringLiteral("Loteamentos: %1 lote(s) com parcelas pagas no período não foram declarados porque o "
                          "status escolhido é %2: %3. Escolha no grupo \"Loteamentos\" o status desses lotes, ou "
                          "corrija o status no cadastro de lotes, e gere o arquivo novamente.")
        .arg(total)
        .arg(nomeDe(escolhido), partes.join(QStringLiteral("; ")));
}

Pessoa pessoa(const QHash<qint64, Pessoa>& pessoas, qint64 codigo)
{
    return codigo ? pessoas.value(codigo) : Pessoa{};
}

QString validarSecao(const Secao& s, const QString& grupo, bool comStatus)
{
    if (!s.exportar)
        return {};
    if (!s.de.isValid() || !s.ate.isValid())
        return QStringLiteral("Informe as datas \"De\" e \"Até\" válidas do grupo \"%1\".").arg(grupo);
    if (s.de > s.ate)
        return QStringLiteral("A data \"De\" do grupo \"%1\" é posterior à data \"Até\".").arg(grupo);
    if (comStatus && !s.status)
        return QStringLiteral("Escolha o status do grupo \"%1\".").arg(grupo);
    return {};
}

} // namespace

QString validar(const Parametros& p)
{
    const Declarante& d = p.declarante;
    bool ok = false;
    const int ano = fiscal::soDigitos(d.ano).toInt(&ok);
    if (fiscal::soDigitos(d.ano).size() != 4 || !ok || ano < 1900)
        return QStringLiteral("Informe o ano calendário com 4 dígitos.");
    if (fiscal::soDigitos(d.cnpj).size() != 14)
        return QStringLiteral("Informe o CNPJ do declarante com 14 dígitos.");
    if (d.retificadora && fiscal::soDigitos(d.recibo).isEmpty())
        return QStringLiteral("Informe o número do recibo da declaração que está sendo retificada.");
    for (const QString& e : {validarSecao(p.locacao, QStringLiteral("Locação"), true),
                             validarSecao(p.loteamentos, QStringLiteral("Loteamentos"), true),
                             validarSecao(p.vendas, QStringLiteral("Intermediação Venda"), true)})
        if (!e.isEmpty())
            return e;
    if (!p.locacao.exportar && !p.loteamentos.exportar && !p.vendas.exportar)
        return QStringLiteral("Marque ao menos um grupo para exportar: Locação, Loteamentos ou Intermediação Venda.");
    return {};
}

std::optional<Currency> lerComissao(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return Currency();
    auto v = Currency::parse(t);
    if (!v || *v < Currency())
        return std::nullopt;
    return v;
}

Resultado gerar(db::Database& banco, const Parametros& p, const Interacao& interacao)
{
    Resultado r;
    Municipios municipios(banco, interacao);
    if (municipios.vazia()) {
        r.impedimento = kSemMunicipios;
        return r;
    }
    // The declarant's municipality (R01, and R03's), looked up now.
    Declarante d = p.declarante;
    QString erroDeclarante;
    d.municipio = municipios.declarante(d, erroDeclarante);
    if (d.municipio.isEmpty()) {
        r.erros << erroDeclarante;
        r.recusado = true;
        return r;
    }
    r.municipioDeclarante = d.municipio;
    r.linhas << header() << r01(d);
    const QHash<qint64, Pessoa> pessoas = dimobsql::pessoas(banco);

    // Leases: one R02 per property of the status, the rents paid and the fees
    // received, each in the month it was paid.
    if (p.locacao.exportar) {
        const auto alugueis = dimobsql::alugueisPagos(banco, p.locacao.de, p.locacao.ate);
        const auto comissoes = dimobsql::comissoesRecebidas(banco, p.locacao.de, p.locacao.ate);
        int sequencia = 0;
        for (const dimobsql::Imovel& im : dimobsql::imoveis(banco, *p.locacao.status)) {
            const QString quem = QStringLiteral("Imóvel %1 (locação)").arg(numeroImovel(im.codigo));
            Locacao l;
            l.sequencia = ++sequencia;
            l.proprietario = pessoa(pessoas, im.proprietario);
            l.inquilino = pessoa(pessoas, im.cliente);
            l.contrato = im.contrato;
            l.inicio = im.inicio;
            l.aluguel = alugueis.porMes.value(im.codigo);
            for (const QDate& v : alugueis.semData.value(im.codigo))
                r.erros << QStringLiteral("%1: o aluguel de vencimento %2 está pago mas não tem data de pagamento; "
                                          "não foi declarado.")
                               .arg(quem, v.toString(QStringLiteral("dd/MM/yyyy")));
            l.comissao = comissoes.value(im.codigo);
            l.endereco = im.endereco;
            l.cep = im.cep;
            l.uf = im.uf;
            l.municipio = municipios.codigo(im.cidade, im.uf, quem, r.erros);
            try {
                r.linhas << r02(d, l);
                ++r.locacoes;
            } catch (const registro::Erro& e) {
                r.erros << QStringLiteral("%1: %2").arg(quem, e.mensagem());
                --sequencia;
            }
        }
    }

    // Lots: one R03 per lot of the status whose buyer paid in the period.
    if (p.loteamentos.exportar) {
        const auto parcelas = dimobsql::parcelasPagasPorLote(banco, p.loteamentos.de, p.loteamentos.ate);
        const auto locais = dimobsql::locaisLoteamentos(banco);
        const auto contratos = dimobsql::contratosLotes(banco);
        int sequencia = 0;
        QSet<QString> doStatus;
        for (const dimobsql::Lote& lote : dimobsql::lotes(banco, *p.loteamentos.status, p.loteamentos.loteamento)) {
            const QString chave = dimobsql::chaveLote(lote.loteamento, lote.quadra, lote.lote);
            doStatus.insert(chave);
            for (const QDate& v : parcelas.semData.value(chave))
                r.erros << QStringLiteral("%1: a parcela de vencimento %2 está paga mas não tem data de pagamento; "
                                          "não foi declarada.")
                               .arg(nomeLote(lote), v.toString(QStringLiteral("dd/MM/yyyy")));
            const Currency soma = parcelas.pago.value(chave);
            if (soma <= Currency())
                continue;
            VendaLote v;
            v.sequencia = ++sequencia;
            v.comprador = pessoa(pessoas, lote.cliente);
            const auto contrato = contratoDaVenda(contratos.value(chave), lote.cliente);
            if (contrato)
                v.contrato = QString::number(contrato->codigo);
            v.dataContrato = contrato && contrato->data.isValid() ? contrato->data
                             : lote.inicio.isValid()              ? lote.inicio
                                                                  : p.loteamentos.de;
            v.valor = lote.valor;
            v.pago = soma;
            v.endereco = lote.endereco;
            // Where the lot lies: its postal code, its subdivision's city and
            // state; the declarant's where the register holds none.
            v.cep = fiscal::soDigitos(lote.cep).isEmpty() ? d.cep : lote.cep;
            const dimobsql::Local local = locais.value(qint64(lote.loteamento));
            if (local.cidade.trimmed().isEmpty()) {
                v.municipio = d.municipio.toInt();
                v.uf = d.uf;
            } else {
                v.uf = local.uf.trimmed().isEmpty() ? d.uf : local.uf;
                v.municipio = municipios.codigo(local.cidade, v.uf, nomeLote(lote), r.erros);
            }
            try {
                r.linhas << r03(d, v);
                ++r.lotes;
            } catch (const registro::Erro& e) {
                r.erros << QStringLiteral("%1: %2").arg(nomeLote(lote), e.mensagem());
                --sequencia;
            }
        }
        // The lots of another status whose buyer paid in the period: counted, by status.
        QMap<double, int> porStatus;
        int semStatus = 0;
        QSet<QString> contados;
        for (const auto& l : dimobsql::lotesDeOutroStatus(banco, *p.loteamentos.status, p.loteamentos.loteamento)) {
            if (doStatus.contains(l.chave) || contados.contains(l.chave) ||
                (parcelas.pago.value(l.chave) <= Currency() && !parcelas.semData.contains(l.chave)))
                continue;
            contados.insert(l.chave);
            if (l.status)
                ++porStatus[*l.status];
            else
                ++semStatus;
        }
        r.lotesForaDoStatus = int(contados.size());
        if (r.lotesForaDoStatus > 0)
            r.erros << lotesDeOutroStatus(banco, *p.loteamentos.status, porStatus, semStatus, r.lotesForaDoStatus);
    }

    // Sales: one R04 per property of the status changed in the period.
    if (p.vendas.exportar) {
        int sequencia = 0;
        for (const dimobsql::Imovel& im : dimobsql::imoveis(banco, *p.vendas.status, p.vendas.de, p.vendas.ate)) {
            const QString quem = QStringLiteral("Imóvel %1 (venda)").arg(numeroImovel(im.codigo));
            Intermediacao i;
            i.sequencia = ++sequencia;
            i.municipio = municipios.codigo(im.cidade, im.uf, quem, r.erros);
            i.vendedor = pessoa(pessoas, im.proprietario);
            i.comprador = pessoa(pessoas, im.cliente);
            std::optional<Currency> comissao = interacao.comissao ? interacao.comissao(im.codigo) : Currency();
            if (!comissao) {
                r.cancelado = true;
                r.linhas.clear();
                return r;
            }
            i.comissao = *comissao;
            i.contrato = im.contrato;
            i.data = im.alterado;
            i.valorVenda = im.valorVenda;
            i.endereco = im.endereco;
            i.cep = im.cep;
            i.uf = im.uf;
            try {
                r.linhas << r04(d, i);
                ++r.vendas;
            } catch (const registro::Erro& e) {
                r.erros << QStringLiteral("%1: %2").arg(quem, e.mensagem());
                --sequencia;
            }
        }
    }

    r.linhas << trailer();
    return r;
}

} // namespace dimob
