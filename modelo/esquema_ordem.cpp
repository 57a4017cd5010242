#include "modelo/esquema_ordem.h"

namespace esquema {

const QList<AberturaTabela>& ordemAbertura()
{
    static const QList<AberturaTabela> lista = {
        {"TblCorretores", "Corretores"},
        {"TblCliente", "Clientes"},
        {"TblRecibo", "Recibos"},
        {"TblTipo", "Tipos"},
        {"TblStatus", "Status"},
        {"TblModalidade", "Modalidades"},
        {"TblClassificacao", "Classificação"},
        {"TblConfiguracoes", "Configurações"},
        {"TblSeguranca", "Interno - Seg"},
        {"TblLoteamento", "Loteamentos"},
        {"TblAgenda", "Agenda"},
        {"TblRelatorios", "Gerador de Relatórios"},
        {"TblImoveis", "Imóveis"},
        {"TblFotos", "Fotos"},
        {"TblDados", "Dados da Imobiliária"},
        {"TblContrato", "Contratos"},
        {"TblCaixa", "Caixas"},
        {"TblAlugueis", "Aluguéis"},
        {"TblVideos", "Vídeos"},
        {"TblC_Debitos", "Comissões"},
        {"TblRede", "Interno - net"},
        {"TblLotes", "Lotes"},
        {"TblPromissoria", "Promissórias"},
        {"TblAcesso", "Access"},
        {"TblModelos", "Modelos de contratos"},
        {"TblComissao", "Comissões"},
        {"TblParcelamento", "Parcelamentos"},
        {"TblRecibom", "Recibos manuais"},
        {"TblAtualiza", "Interno - update", true},
        {"TblCategoria", "Categorias"},
        {"TblPlano", "Plano de contas"},
        {"TblReajuste", "Reajuste"},
        {"TblCaixas", "Caixas"},
        {"TblFornecedores", "Fornecedores"},
        {"TblAjuda", "Ajuda"},
        {"TblContas", "Contas"},
        {"TblCondominios", "Condomínios"},
        {"TblCfgBoletos", "Configurações dos Boletos"},
        {"TblBoletos", "Boletos"},
        {"TblFotosLotes", "Fotos dos lotes"},
        {"TblVisita", "Visita aos imóveis"},
        {"TblFinanciamento", "Financiamento"},
        {"TblMunicipios", "Municípios - Dimob"},
        {"TblMunicipiosIbge", "Municípios - IBGE"},
        {"TblLog", "Log"},
        {"TblMatricial", "Configurações Boleto Matricial"},
        {"TblMargens", "Margens Boleto Matricial"},
        {"TblMedidasLotes", "Medidas dos Lotes"},
        {"TblBackup", "Backup"},
        {"TblCfgEmail", "Configuração de E-mail"},
        {"TblMovimentosAluguel", "Movimentos dos aluguéis"},
    };
    return lista;
}

const QList<ObjetoTabela>& objetosTabela()
{
    static const QList<ObjetoTabela> lista = [] {
        const char* const nomes[] = {
            "TblCliente",       "TblAgenda",       "TblRecibo",         "TblTipo",
            "TblStatus",        "TblModalidade",   "TblClassificacao",  "TblImoveis",
            "TblCorretores",    "TblFotos",        "TblDados",          "TblContrato",
            "TblConfiguracoes", "TblCaixa",        "TblAlugueis",       "TblVideos",
            "TblC_Debitos",     "TblSeguranca",    "TblRede",           "TblLoteamento",
            "TblLotes",         "TblPromissoria",  "TblAcesso",         "TblModelos",
            "TblComissao",      "TblParcelamento", "TblRecibom",        "TblAtualiza",
            "TblCategoria",     "TblPlano",        "TblFornecedores",   "TblCaixas",
            "TblReajuste",      "TblAjuda",        "TblContas",         "TblCondominios",
            "TblCfgBoletos",    "TblBoletos",      "TblFotosLotes",     "TblVisita",
            "TblFinanciamento", "TblLog",          "TblMatricial",      "TblMargens",
            "TblMedidasLotes",  "TblMunicipios",   "TblRelatorios",     "TblCampos",
            "TblCfgEmail",      "TblBackup",       "TblMunicipiosIbge", "TblMovimentosAluguel",
        };
        QList<ObjetoTabela> l;
        for (const char* n : nomes) {
            const QString objeto = QString::fromLatin1(n);
            // Each table object has a data source named "Ds" plus the same suffix.
            l.append({objeto, QStringLiteral("Ds") + objeto.mid(3), objeto != QLatin1String("TblCampos")});
        }
        return l;
    }();
    return lista;
}

} // namespace esquema
