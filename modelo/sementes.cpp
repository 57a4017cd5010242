#include "modelo/sementes.h"

#include "modelo/campos.h"

namespace esquema {

QString textoCartaCobranca()
{
    return QStringLiteral("De acordo com informações do departamento financeiro, o seu aluguel encontra-se "
                          "pendente de pagamento.\r"
                          "Solicitamos o seu comparecimento à imobiliária a fim de liquidar esta pendência.\r"
                          "Na hipótese de o pagamento já ter sido efetuado, pedimos que nos envie cópia do "
                          "respectivo comprovante para que possamos atualizar nossos cadastros.Atenciosamente,");
}

namespace {

// Settings an agency starts with; every one is changed in the settings screen.
LinhaSemente configuracoes()
{
    return {campos::Configuracoes::TABELA,
            {
                {campos::Configuracoes::Atendimento, false},
                {campos::Configuracoes::Juros, 1.0},          // interest: 1 % a month
                {campos::Configuracoes::Multa, 2.0},          // late fee: 2 %
                {campos::Configuracoes::Multa_dias, 0.0},     // late from the day after the due date
                {campos::Configuracoes::Multa_diaria, 0.033}, // daily interest: 1 % a month spread over 30 days
                {campos::Configuracoes::Diaria_maximo, 30.0}, // daily interest counted for at most 30 days
                {campos::Configuracoes::Diraroduzu, false},
                {campos::Configuracoes::Atualizacao, false},      // no update check until an update address is set
                {campos::Configuracoes::AluguelAdiantado, false}, // rents are charged after the month they pay for
                {campos::Configuracoes::InstrucoesCarta, textoCartaCobranca()},
            }};
}

// Minimum level of each module: 1, so that nobody without a login (level 0)
// opens anything; the settings and the import only for level 10.
QList<LinhaSemente> niveis()
{
    static const char* const modulos[] = {
        "Clientes",
        "Imóveis",
        "Aluguéis",
        "Caixa",
        "Contas",
        "Recibos",
        "Recibos Manuais",
        "Contratos",
        "Agenda",
        "Divulgar Lista",
        "Comissões",
        "Carnês",
        "Loteamentos",
        "Lotes",
        "Parcelamentos",
        "Promissórias",
        "Boletos",
        "Relatórios",
        "Configurações",
        "Importar",
        "Log",
        "Painel de Informações",
        "Atualizar",
        "Manual",
    };
    QList<LinhaSemente> l;
    for (const char* m : modulos) {
        const QString modulo = QString::fromUtf8(m);
        const bool restrito = modulo == QStringLiteral("Configurações") || modulo == QStringLiteral("Importar");
        l.append(
            {campos::Nivel::TABELA, {{campos::Nivel::Modulo, modulo}, {campos::Nivel::Nivel, restrito ? 10.0 : 1.0}}});
    }
    return l;
}

// Where the dot-matrix slip prints the payer's address (millimetres).
QList<LinhaSemente> matricial()
{
    struct Posicao {
        const char* campo;
        int topo;
        int esquerdo;
    };
    static const Posicao posicoes[] = {
        {"Endereço", 70, 30}, {"Bairro", 74, 30}, {"Cep", 74, 90}, {"Cidade", 78, 30}, {"Uf", 78, 90},
    };
    QList<LinhaSemente> l;
    for (const auto& p : posicoes)
        l.append({campos::Matricial::TABELA,
                  {{campos::Matricial::Campo, QString::fromUtf8(p.campo)},
                   {campos::Matricial::Topo, p.topo},
                   {campos::Matricial::Esquerdo, p.esquerdo}}});
    return l;
}

} // namespace

const QList<LinhaSemente>& sementes()
{
    static const QList<LinhaSemente> lista = [] {
        QList<LinhaSemente> l;
        l.append(configuracoes());
        l.append({campos::Dados::TABELA, {{campos::Dados::Codigo, 1}}});
        l.append(
            {campos::Caixas::TABELA, {{campos::Caixas::Codigo, 1}, {campos::Caixas::Nome, QStringLiteral("Padrão")}}});
        l.append({campos::Condominios::TABELA,
                  {{campos::Condominios::Codigo, 1}, {campos::Condominios::Nome, QStringLiteral("Nenhum")}}});
        // The list entries the program reads by code or name: the rent
        // schedule takes only properties of the modality "Aluguel", the
        // landlord statement those of modality 1, the rent ledger's list and
        // the panel's count those of status 1; the lots "Gerar Lotes" makes
        // have status 4.
        l.append({campos::Modalidade::TABELA,
                  {{campos::Modalidade::Codigo, 1},
                   {campos::Modalidade::Modalidade, QString::fromLatin1(ModalidadeAluguel)}}});
        for (const StatusSemente& s : StatusSementes)
            l.append({campos::Status::TABELA,
                      {{campos::Status::Codigo, s.codigo}, {campos::Status::Status, QString::fromUtf8(s.nome)}}});
        l.append(niveis());
        l.append(matricial());
        return l;
    }();
    return lista;
}

} // namespace esquema
