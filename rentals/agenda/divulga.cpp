#include "rentals/agenda/divulga.h"

#include "core/principal.h"
#include "modelo/dm.h"
#include "platform/db/erro.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/fonte_dados.h"
#include "rentals/pessoas/combo_pessoa.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <cmath>

TFrmDivulga* FrmDivulga = nullptr;

TFrmDivulga::TFrmDivulga(QWidget* pai)
    : JanelaModulo(pai, QStringLiteral("FrmDivulga"), QStringLiteral("Divulgar Lista"), QSize(820, 620)),
      m_ultima(this, FrmDivulga)
{
    auto* v = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    auto* gerarB = new QPushButton(QStringLiteral("Gerar"), this);
    gerarB->setObjectName(QStringLiteral("Image10"));
    auto* imprimirB = new QPushButton(QStringLiteral("Imprimir"), this);
    imprimirB->setObjectName(QStringLiteral("Image7"));
    auto* sairB = new QPushButton(QStringLiteral("Sair"), this);
    sairB->setObjectName(QStringLiteral("Image6"));
    for (QPushButton* b : {gerarB, imprimirB, sairB}) {
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    barra->addStretch(1);
    v->addLayout(barra);
    connect(gerarB, &QPushButton::clicked, this, &TFrmDivulga::gerar);
    connect(imprimirB, &QPushButton::clicked, this, &TFrmDivulga::imprimir);
    connect(sairB, &QPushButton::clicked, this, &QWidget::close);

    auto* grupo = new QGroupBox(QStringLiteral("Informe os Dados"), this);
    auto* g = new QGridLayout(grupo);
    const auto lookup = [&](db::Table& t, const char* chave, const char* mostrado) {
        auto* c = new ui::ComboLookup(grupo);
        c->setLista(t, QString::fromLatin1(chave), QString::fromLatin1(mostrado));
        c->setValorChave({});
        return static_cast<QWidget*>(c);
    };
    const QList<std::pair<QString, QWidget*>> linhas{
        {QStringLiteral("Cliente"),
         new ComboPessoa(*new ListaPessoas(*dmDados->TblCliente, QStringLiteral("Nome"), this), grupo)},
        {QStringLiteral("Tipo"), lookup(*dmDados->TblTipo, "Codigo", "Tipo")},
        {QStringLiteral("Modalidade"), lookup(*dmDados->TblModalidade, "Codigo", "Modalidade")},
        {QStringLiteral("Categoria"), lookup(*dmDados->TblClassificacao, "Codigo", "Tipo")},
        {QStringLiteral("Status"), lookup(*dmDados->TblStatus, "Codigo", "Status")},
        {QStringLiteral("Valor Mínimo Aluguel"), new ui::EditNumero(grupo)},
        {QStringLiteral("Valor Máximo Aluguel"), new ui::EditNumero(grupo)},
        {QStringLiteral("Valor Mínimo Venda"), new ui::EditNumero(grupo)},
        {QStringLiteral("Valor Máximo Venda"), new ui::EditNumero(grupo)}};
    int i = 0;
    for (const auto& [legenda, w] : linhas) {
        auto* c = new QCheckBox(legenda, grupo);
        m_marcas.insert(legenda, c);
        m_valores.insert(legenda, w);
        g->addWidget(c, i / 3, (i % 3) * 2);
        g->addWidget(w, i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    v->addWidget(grupo);
    auto* gl = new QGroupBox(QStringLiteral("Lista Gerada"), this);
    auto* vl = new QVBoxLayout(gl);
    m_lista = new QPlainTextEdit(gl);
    m_lista->setObjectName(QStringLiteral("Memo1"));
    vl->addWidget(m_lista);
    v->addWidget(gl, 1);
}

divulga::Criterios TFrmDivulga::criterios() const
{
    divulga::Criterios c;
    const auto chave = [this](const char* l) -> std::optional<int> {
        const QString legenda = QString::fromUtf8(l);
        if (!m_marcas.value(legenda)->isChecked())
            return std::nullopt;
        QVariant k;
        if (const auto* combo = qobject_cast<const ui::ComboLookup*>(m_valores.value(legenda)))
            k = combo->valorChave();
        else if (const auto* pessoa = qobject_cast<const ComboPessoa*>(m_valores.value(legenda)))
            k = pessoa->valorChave();
        if (!k.isValid() || k.isNull())
            return std::nullopt;
        return int(std::floor(k.toDouble()));
    };
    const auto valor = [this](const char* l) -> std::optional<Currency> {
        const QString legenda = QString::fromUtf8(l);
        if (!m_marcas.value(legenda)->isChecked())
            return std::nullopt;
        const auto* e = qobject_cast<const QLineEdit*>(m_valores.value(legenda));
        return e ? Currency::parse(e->text().trimmed()) : std::nullopt;
    };
    c.cliente = chave("Cliente");
    c.tipo = chave("Tipo");
    c.modalidade = chave("Modalidade");
    c.categoria = chave("Categoria");
    c.status = chave("Status");
    c.aluguelMinimo = valor("Valor Mínimo Aluguel");
    c.aluguelMaximo = valor("Valor Máximo Aluguel");
    c.vendaMinimo = valor("Valor Mínimo Venda");
    c.vendaMaximo = valor("Valor Máximo Venda");
    return c;
}

void TFrmDivulga::gerar()
{
    try {
        const QStringList linhas = divulga::gerarLista(dmDados->banco(), criterios());
        m_lista->setPlainText(linhas.join(QLatin1Char('\n')));
    } catch (const db::Erro& e) {
        // The text stays as it was.
        ui::mostrarErro(e);
    }
}

void TFrmDivulga::imprimir()
{
    const QStringList linhas = m_lista->toPlainText().split(QLatin1Char('\n'));
    if (FrmPrincipal)
        FrmPrincipal->Memo_Print(linhas);
    else
        dialogos().erro(QStringLiteral("Não foi possível imprimir."));
}
