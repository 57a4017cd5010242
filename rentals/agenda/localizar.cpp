#include "rentals/agenda/localizar.h"
#include "modelo/log_erros.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/combo_lookup.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/montagem_tela.h"
#include "rentals/pessoas/combo_pessoa.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <cmath>

TFrmLocalizar::TFrmLocalizar(std::function<void(int)> escolhido, QWidget* pai)
    : QDialog(pai), m_escolhido(std::move(escolhido)), m_ds(std::make_unique<ui::FonteDados>(*dmDados->TblImoveis))
{
    setObjectName(QStringLiteral("FrmLocalizar"));
    setWindowTitle(QStringLiteral("Localizar"));
    resize(520, 420);
    m_ds->setSomenteLeitura(true);
    m_filtroAnterior = dmDados->TblImoveis->filter();
    m_filtradoAntes = dmDados->TblImoveis->filtered();
    auto* v = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Locador / Locatário"), this));
    m_pessoa = new ComboPessoa(*new ListaPessoas(*dmDados->TblCliente, QStringLiteral("Nome"), this), this);
    m_pessoa->setObjectName(QStringLiteral("DBLookupComboBox1"));
    h->addWidget(m_pessoa, 1);
    v->addLayout(h);
    v->addWidget(new QLabel(QStringLiteral("Imóveis"), this));
    m_grade = ui::novaGrade(*m_ds,
                            {{QStringLiteral("Codigo"), QStringLiteral("Imóvel"), 70},
                             {QStringLiteral("Endereco"), QStringLiteral("Endereço"), 360}},
                            this);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    m_grade->setPermiteInserir(false);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(m_grade, 1);
    auto* abrir = new QPushButton(QStringLiteral("Abrir registro"), this);
    abrir->setObjectName(QStringLiteral("Image14"));
    abrir->setAutoDefault(false);
    v->addWidget(abrir, 0, Qt::AlignRight);
    connect(m_pessoa, &ComboPessoa::chaveEscolhida, this, &TFrmLocalizar::filtrar);
    connect(abrir, &QPushButton::clicked, this, &TFrmLocalizar::abrirRegistro);
}

TFrmLocalizar::~TFrmLocalizar() = default;

void TFrmLocalizar::filtrar()
{
    const QVariant chave = m_pessoa->valorChave();
    if (!chave.isValid())
        return;
    const qint64 codigo = qint64(std::floor(chave.toDouble()));
    try {
        db::Table& t = m_ds->tabela();
        t.setFilter(QStringLiteral("Cliente = %1 or Proprietario = %1").arg(codigo));
        t.setFiltered(true);
        t.first();
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

void TFrmLocalizar::abrirRegistro()
{
    db::Table& t = m_ds->tabela();
    if (!t.active() || t.isEmpty())
        return;
    const int codigo = int(std::floor(t.campo(campos::Imoveis::Codigo).asFloat()));
    if (m_escolhido)
        m_escolhido(codigo);
    accept();
}

void TFrmLocalizar::done(int resultado)
{
    // The properties' filter of whoever opened the finder (the archive filter
    // of the property screen) comes back.
    try {
        db::Table& t = m_ds->tabela();
        t.limparFiltro();
        if (!m_filtroAnterior.isEmpty()) {
            t.setFilter(m_filtroAnterior);
            t.setFiltered(m_filtradoAntes);
        }
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
    QDialog::done(resultado);
}
