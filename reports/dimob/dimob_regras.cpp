#include "reports/dimob/dimob_regras.h"

#include "platform/text/registro_erro.h"
#include "reports/dimob/dimob_sql.h"
#include "reports/dimob/municipios.h"
#include "reports/dimob/texto_fiscal.h"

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

    // The code of the property's city; 0 and a line in `erros` when none.
    int codigo(const QString& cidade, const QString& quem, QStringList& erros)
    {
        const QString chave = fiscal::chaveMunicipio(cidade);
        if (chave.isEmpty()) {
            erros << QStringLiteral("%1: a cidade não está preenchida.").arg(quem);
            return 0;
        }
        std::optional<QString> texto;
        if (m_escolhidos.contains(chave)) {
            texto = m_escolhidos.value(chave);
        } else {
            texto = m_tabela.codigo(cidade);
            if (!texto && m_interacao.escolherCidade)
                texto = m_interacao.escolherCidade(cidade.trimmed());
            m_escolhidos.insert(chave, texto);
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

private:
    fiscal::TabelaMunicipios m_tabela;
    const Interacao& m_interacao;
    QHash<QString, std::optional<QString>> m_escolhidos;
};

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
    const Declarante& d = p.declarante;
    r.linhas << header() << r01(d);
    const QHash<qint64, Pessoa> pessoas = dimobsql::pessoas(banco);
    Municipios municipios(banco, interacao);
    if (municipios.vazia() && (p.locacao.exportar || p.vendas.exportar)) {
        r.linhas.clear();
        r.impedimento = kSemMunicipios;
        return r;
    }

    // Leases: one R02 per property of the status, its rents and fees by month.
    if (p.locacao.exportar) {
        const auto alugueis = dimobsql::alugueisPorMes(banco, p.locacao.de, p.locacao.ate);
        const auto comissoes = dimobsql::comissoesPorMes(banco, p.locacao.de, p.locacao.ate);
        int sequencia = 0;
        for (const dimobsql::Imovel& im : dimobsql::imoveis(banco, *p.locacao.status)) {
            const QString quem = QStringLiteral("Imóvel %1 (locação)").arg(numeroImovel(im.codigo));
            Locacao l;
            l.sequencia = ++sequencia;
            l.proprietario = pessoa(pessoas, im.proprietario);
            l.inquilino = pessoa(pessoas, im.cliente);
            l.contrato = im.contrato;
            l.inicio = im.inicio;
            l.aluguel = alugueis.value(im.codigo);
            l.comissao = comissoes.value(im.codigo);
            l.endereco = im.endereco;
            l.cep = im.cep;
            l.uf = im.uf;
            l.municipio = municipios.codigo(im.cidade, quem, r.erros);
            try {
                r.linhas << r02(d, l);
                ++r.locacoes;
            } catch (const registro::Erro& e) {
                r.erros << QStringLiteral("%1: %2").arg(quem, e.mensagem());
                --sequencia;
            }
        }
    }

    // Lots: one R03 per lot of the status with instalments due in the period.
    if (p.loteamentos.exportar) {
        const auto parcelas = dimobsql::parcelasPorLote(banco, p.loteamentos.de, p.loteamentos.ate);
        int sequencia = 0;
        for (const dimobsql::Lote& lote : dimobsql::lotes(banco, *p.loteamentos.status, p.loteamentos.loteamento)) {
            const Currency soma = parcelas.value(dimobsql::chaveLote(lote.loteamento, lote.quadra, lote.lote));
            if (soma <= Currency())
                continue;
            VendaLote v;
            v.sequencia = ++sequencia;
            v.comprador = pessoa(pessoas, lote.cliente);
            v.dataContrato = p.loteamentos.de;
            v.valor = lote.valor;
            v.pago = soma;
            v.endereco = lote.endereco;
            try {
                r.linhas << r03(d, v);
                ++r.lotes;
            } catch (const registro::Erro& e) {
                r.erros << QStringLiteral("%1: %2").arg(nomeLote(lote), e.mensagem());
                --sequencia;
            }
        }
    }

    // Sales: one R04 per property of the status changed in the period.
    if (p.vendas.exportar) {
        int sequencia = 0;
        for (const dimobsql::Imovel& im : dimobsql::imoveis(banco, *p.vendas.status, p.vendas.de, p.vendas.ate)) {
            const QString quem = QStringLiteral("Imóvel %1 (venda)").arg(numeroImovel(im.codigo));
            Intermediacao i;
            i.sequencia = ++sequencia;
            i.municipio = municipios.codigo(im.cidade, quem, r.erros);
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
