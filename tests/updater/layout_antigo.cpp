#include "tests/updater/layout_antigo.h"

#include "platform/db/nomes.h"

#include <QtCore/QSet>

namespace migrelteste {

// The columns that the older update steps add, by table: an old database
// lacks them.
const QMap<QString, QStringList>& colunasDosPassos()
{
    static const QMap<QString, QStringList> m = {
        {"clientes",
         {"Teladd", "Observacao", "Conjuge", "Cpf_C", "Rg_C", "Sinalizacao", "ValorMinimo", "ValorMaximo",
          "ValorMinimoAluguel", "ValorMaximoAluguel", "ObsValores", "Corretor", "Representantes", "BairroInteresse",
          "CidadeInteresse", "Referencia"}},
        {"agenda", {"Teladd"}},
        {"imoveis",
         {"Teladd",
          "Multa_aluguel",
          "Corretoresadd",
          "Iptu",
          "Condominio",
          "Seguro",
          "Cadastro",
          "Alterado",
          "Valor_venda",
          "Promotor",
          "Captador",
          "Placa",
          "Dormitorios",
          "Salas",
          "Suites",
          "Lavabos",
          "Cozinhas",
          "Lavanderias",
          "DormEmp",
          "WcEmp",
          "Closet",
          "Despensa",
          "Sacada",
          "Metragens",
          "SalaoFestas",
          "PiscInf",
          "PiscAdul",
          "Quintal",
          "Playground",
          "AqCentral",
          "Interfone",
          "Sauna",
          "SlJogos",
          "Quadra",
          "Churrasqueira",
          "PortaoEletronico",
          "AnosConst",
          "Garagens",
          "GarCobertas",
          "Lareira",
          "Gas",
          "Jardim",
          "EntLateral",
          "Agua",
          "Esgoto",
          "Cr_Cima",
          "Cr_Baixo",
          "Cr_Esquerda",
          "Cr_Direita",
          "Cr_Centro",
          "Wc",
          "PrimeiroAluguel",
          "Condominio_res",
          "Metragem",
          "Fiador",
          "Proprietarios_add",
          "Clientes_add",
          "Fiadores_add",
          "Referencia",
          "Desconto",
          "AreaConstruida",
          "AreaTerreno",
          "ArquivoMorto",
          "ligacao_agua",
          "ligacao_luz",
          "registro_caixa_agua",
          "Garantia",
          "DescricaoGarantia",
          "Adiantado"}},
        {"configuracoes",
         {"Fonte", "Fonte_tam", "Multa_diaria", "Diaria_maximo", "Diraroduzu", "Atualizacao", "Backup_user",
          "Backup_senha", "Backup_local", "Backup_horario", "Backup_diretorio", "AluguelAdiantado", "InstrucoesCarta"}},
        {"alugueis",
         {"Credito", "Debito", "Agua", "Iptu", "Cond", "Seguro", "Luz", "NossoNumero", "TaxaLixo", "DtRepasse",
          "IRPJ"}},
        {"lotes_",
         {"Inicio", "Termino", "Area", "Codigo", "Entrada", "Quitacao", "Percentual", "Proprietarios_add",
          "Clientes_add", "Cep", "HistoricoClientes", "Valorm2", "Lote_conjugado"}},
        {"recibo", {"Consideracoes", "Data", "Alternativo"}},
        {"caixa", {"Caixa", "Categoria", "Fornecedor", "Descreve"}},
        {"contrato",
         {"Locador", "Indice", "Valor", "Garantia", "Tipo", "Vendedor", "Comprador", "Loteamento", "Lote", "Medidas",
          "Pagamento", "Justificado"}},
        {"cfgboleto", {"Convenio", "Local", "Instrucoes", "Especie"}},
        {"promissoria", {"Numero", "Rg", "Pago", "Descricao", "Favorecido", "QuemFavorecido", "Reajuste", "Bairro"}},
        {"corretores", {"Creci", "Endereco", "Email", "Cidade"}},
        {"parcelamento", {"NossoNumero"}},
        {"loteamento", {"Proprietarios_add"}},
        {"financiamento", {"Entrada"}},
        {"security", {"Impressao", "Exclusivo"}},
        {"modelos", {"Justificado"}},
        {"contas", {"NumDuplicata", "Descreve", "Loteamento"}},
        {"boletos", {"DtPagamento"}},
    };
    return m;
}

// The text fields the older update steps widen, at their old widths.
const QMap<QString, QMap<QString, int>>& largurasAntigas()
{
    static const QMap<QString, QMap<QString, int>> m = {
        {"alugueis", {{"descricao", 80}}},
        {"clientes", {{"celular", 40}, {"telefone", 40}, {"fax", 40}}},
        {"recibo", {{"periodo", 40}, {"descricao", 40}}},
        {"contrato", {{"quadra", 40}}},
    };
    return m;
}

// Tables and columns of our own versions after the first released layout.
const QStringList& tabelasRecentes()
{
    static const QStringList t = {QStringLiteral("municipios")};
    return t;
}
const QMap<QString, QStringList>& colunasRecentes()
{
    static const QMap<QString, QStringList> m = {
        {QStringLiteral("backup"),
         {QStringLiteral("Backup_agendado"), QStringLiteral("Backup_ultimo"), QStringLiteral("Backup_ftp_aberto"),
          QStringLiteral("Backup_servidor")}},
        {QStringLiteral("alugueis"), {QStringLiteral("Boleto")}},
        {QStringLiteral("parcelamento"), {QStringLiteral("Boleto")}},
        // What a payment took and what a rent's slip carries.
        {QStringLiteral("movimentosaluguel"), {QStringLiteral("ValorAluguel"), QStringLiteral("MultaJuros"), QStringLiteral("Iptu"), QStringLiteral("TaxaLixo"), QStringLiteral("Cond"), QStringLiteral("Seguro"), QStringLiteral("Agua"), QStringLiteral("Luz"), QStringLiteral("Debito")}},
        {QStringLiteral("boletos"), {QStringLiteral("ValorAluguel"), QStringLiteral("MultaJuros"), QStringLiteral("Iptu"), QStringLiteral("TaxaLixo"), QStringLiteral("Cond"), QStringLiteral("Seguro"), QStringLiteral("Agua"), QStringLiteral("Luz"), QStringLiteral("Debito")}},
    };
    return m;
}

namespace {
bool usaAlguma(const QStringList& campos, const QSet<QString>& removidas)
{
    for (const QString& c : campos)
        if (removidas.contains(db::nomeFisico(c)))
            return true;
    return false;
}

} // namespace

db::DefTabela versaoAntiga(const db::DefTabela& def, const Antigo& antigo)
{
    const QString nome = db::nomeFisico(def.tabela);
    QSet<QString> removidas;
    for (const QString& c : colunasDosPassos().value(nome))
        removidas << db::nomeFisico(c);
    if (antigo.semAcrescimosRecentes)
        for (const QString& c : colunasRecentes().value(nome))
            removidas << db::nomeFisico(c);
    db::DefTabela t = def;
    t.campos.clear();
    for (db::DefCampo c : def.campos) {
        const QString f = db::nomeFisico(c.nome);
        if (removidas.contains(f))
            continue;
        if (largurasAntigas().value(nome).contains(f)) {
            c.tamanho = largurasAntigas().value(nome).value(f);
            if (nome == QLatin1String("contrato") && antigo.quadraReal) {
                c.tipo = db::TipoCampo::Float;
                c.tamanho = 0;
            }
        }
        t.campos << c;
    }
    t.colunasExtras.clear();
    for (const db::DefCampo& c : def.colunasExtras)
        if (!removidas.contains(db::nomeFisico(c.nome)))
            t.colunasExtras << c;
    if (usaAlguma(t.chave, removidas))
        t.chave.clear();
    // No named index at all: the older update steps rebuilt four tables' indexes, and
    // the look-up indexes came later.
    t.indices.clear();
    t.ordem.clear();
    return t;
}

} // namespace migrelteste
