#include "core/configuracoes_condominios.h"

#include "core/configuracoes_regras.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/table.h"
#include "platform/ui/caixa_memo.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/navegador.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace configuracoes {

namespace {

enum class Tipo { Texto, Mascara, Dinheiro };

struct Campo {
    const char* rotulo;
    const char* campo;
    Tipo tipo;
};

// In the order of the tab: the address first, then the amenities.
const Campo camposDaAba[] = {
    {"Nome", campos::Condominios::Nome, Tipo::Texto},
    {"Endereço", campos::Condominios::Endereco, Tipo::Texto},
    {"Bairro", campos::Condominios::Bairro, Tipo::Texto},
    {"Cep", campos::Condominios::Cep, Tipo::Mascara},
    {"Cidade", campos::Condominios::Cidade, Tipo::Texto},
    {"UF", campos::Condominios::Uf, Tipo::Texto},
    {"Telefone", campos::Condominios::Telefone, Tipo::Mascara},
    {"Iptu", campos::Condominios::Iptu, Tipo::Dinheiro},
    {"Condomínio", campos::Condominios::Condominio, Tipo::Dinheiro},
    {"Salão Festas", campos::Condominios::SalaoFestas, Tipo::Texto},
    {"Pisc. Infantil", campos::Condominios::PiscInfantil, Tipo::Texto},
    {"Pisc. Adulto", campos::Condominios::PiscAdulto, Tipo::Texto},
    {"Playground", campos::Condominios::Playground, Tipo::Texto},
    {"Aq. Central", campos::Condominios::AqCentral, Tipo::Texto},
    {"Interfone", campos::Condominios::Interfone, Tipo::Texto},
    {"Sauna", campos::Condominios::Sauna, Tipo::Texto},
    {"Salão Jogos", campos::Condominios::SalaoJogos, Tipo::Texto},
    {"Quadra", campos::Condominios::Quadra, Tipo::Texto},
    {"Churrasqueira", campos::Condominios::Churrasqueira, Tipo::Texto},
    {"Portão Eletr.", campos::Condominios::PortaoEletronico, Tipo::Texto},
    {"Garagem", campos::Condominios::Garagam, Tipo::Texto},
    {"Gar. Coberta", campos::Condominios::GarCoberta, Tipo::Texto},
    {"Jardim", campos::Condominios::Jardim, Tipo::Texto},
    {"Água", campos::Condominios::Agua, Tipo::Texto},
    {"Esgoto", campos::Condominios::Esgoto, Tipo::Texto},
    {"Gás", campos::Condominios::Gas, Tipo::Texto},
    {"Construído em", campos::Condominios::Construcao, Tipo::Texto},
};

} // namespace

AbaCondominios::AbaCondominios(QWidget* pai)
    : QWidget(pai), m_ds(std::make_unique<ui::FonteDados>(*dmDados->TblCondominios))
{
    auto* v = new QVBoxLayout(this);
    m_navegador = new ui::Navegador(*m_ds, this);
    m_navegador->setObjectName(QStringLiteral("DBNavigator1"));
    m_navegador->setVisivel(ui::BotaoNavegador::Editar, false);
    db::Table* tabela = &m_ds->tabela();
    m_navegador->antesDaAcao = [tabela](ui::BotaoNavegador b) {
        return b != ui::BotaoNavegador::Excluir || confirmarExclusaoCondominio(*tabela);
    };
    v->addWidget(m_navegador);

    auto* g = new QGridLayout;
    constexpr int Linhas = 9;
    int i = 0;
    for (const Campo& c : camposDaAba) {
        const QString nome = QString::fromUtf8(c.campo);
        QWidget* edit = nullptr;
        switch (c.tipo) {
        case Tipo::Texto:
            edit = new ui::EditDados(*m_ds, nome, this);
            break;
        case Tipo::Mascara:
            edit = new ui::EditMascara(*m_ds, nome, this);
            break;
        case Tipo::Dinheiro:
            edit = new ui::EditNumero(*m_ds, nome, this);
            break;
        }
        edit->setObjectName(nome);
        const int linha = i % Linhas, coluna = (i / Linhas) * 2;
        auto* legenda = new QLabel(QString::fromUtf8(c.rotulo), this);
        legenda->setBuddy(edit); // messages about the field name it by this caption
        g->addWidget(legenda, linha, coluna);
        g->addWidget(edit, linha, coluna + 1);
        ++i;
    }
    for (int c = 1; c < 6; c += 2)
        g->setColumnStretch(c, 1);
    v->addLayout(g);
    v->addWidget(new QLabel(QStringLiteral("Outras Descrições / Outras Informações / Anotações Gerais"), this));
    auto* descricao = new ui::MemoDados(*m_ds, campos::Condominios::Descricao, this);
    descricao->setObjectName(QStringLiteral("Descricao"));
    v->addWidget(descricao, 1);
}

AbaCondominios::~AbaCondominios() = default;

bool AbaCondominios::pendente() const
{
    return pendenteEm(*m_ds);
}

bool AbaCondominios::salvarPendente()
{
    return !m_ds->editando() || m_ds->salvar();
}

void AbaCondominios::descartarPendente()
{
    descartarEm(*m_ds);
}

} // namespace configuracoes
