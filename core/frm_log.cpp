#include "core/frm_log.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/erro.h"
#include "platform/db/table.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/edit_dados.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace logacoes {

db::Filtro filtro(const FiltroLog& f)
{
    QList<db::Filtro> partes{db::Filtro::diferente(campos::log::Codigo, 0)};
    if (!f.usuario.isEmpty())
        partes << db::Filtro::igual(campos::log::Usuario, f.usuario);
    if (f.data)
        partes << db::Filtro::igual(campos::log::Data, *f.data);
    if (!f.campo1.isEmpty())
        partes << db::Filtro::igual(campos::log::Campo1, f.campo1);
    if (!f.campo2.isEmpty())
        partes << db::Filtro::igual(campos::log::Campo2, f.campo2);
    return db::Filtro::e(partes);
}

} // namespace logacoes

TFrmLog::TFrmLog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmLog"));
    setWindowTitle(QStringLiteral("Consulta ao Log - Últimos 90 dias"));
    setModal(true);

    m_usuario = new QLineEdit(this);
    m_usuario->setObjectName(QStringLiteral("Edit1"));
    m_data = new ui::EditData(this);
    m_data->setObjectName(QStringLiteral("MaskEdit1"));
    m_referencia1 = new QLineEdit(this);
    m_referencia1->setObjectName(QStringLiteral("Edit2"));
    m_referencia2 = new QLineEdit(this);
    m_referencia2->setObjectName(QStringLiteral("Edit3"));
    m_filtrar = new QPushButton(QStringLiteral("Filtrar"), this);
    m_filtrar->setObjectName(QStringLiteral("SpeedButton1")); // SpeedButton1Click: filtrar()
    m_limpar = new QPushButton(QStringLiteral("Limpar"), this);
    m_limpar->setObjectName(QStringLiteral("SpeedButton2")); // SpeedButton2Click: limpar()
    m_atualizar = new QPushButton(QStringLiteral("Atualizar"), this);
    m_atualizar->setObjectName(QStringLiteral("JvXPButton6")); // JvXPButton6Click: atualizar()

    m_grade = new ui::GradeDados(this);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    m_grade->setPermiteInserir(false);
    if (dmDados) {
        db::Table& log = *dmDados->TblLog;
        if (!log.active())
            log.open();
        m_fonte = new ui::FonteDados(log, this);
        m_fonte->setSomenteLeitura(true);
        m_modelo = new ui::ModeloGrade(*m_fonte, this);
        m_modelo->setColunas({{campos::log::Usuario, QStringLiteral("Usuário"), 110},
                              {campos::log::Data, QStringLiteral("Data"), 80},
                              {campos::log::Hora, QStringLiteral("Hora"), 70},
                              {campos::log::Tabela, QStringLiteral("Módulo"), 110},
                              {campos::log::Operacao, QStringLiteral("Operação"), 80},
                              {campos::log::Referencia, QStringLiteral("Chave"), 60},
                              {campos::log::Campo1, QStringLiteral("Referência 1"), 120},
                              {campos::log::Campo2, QStringLiteral("Referência 2"), 120}});
        m_modelo->setSomenteLeitura(true);
        m_grade->setModelo(m_modelo);
        m_grade->aplicarLarguras();
    }

    auto* filtros = new QHBoxLayout;
    auto rotulado = [&](const QString& texto, QWidget* campo) {
        auto* coluna = new QVBoxLayout;
        coluna->addWidget(new QLabel(texto, this));
        coluna->addWidget(campo);
        filtros->addLayout(coluna);
    };
    rotulado(QStringLiteral("Usuário"), m_usuario);
    rotulado(QStringLiteral("Data"), m_data);
    rotulado(QStringLiteral("Referência 1"), m_referencia1);
    rotulado(QStringLiteral("Referência 2"), m_referencia2);
    filtros->addWidget(m_filtrar, 0, Qt::AlignBottom);
    filtros->addWidget(m_limpar, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filtros);
    layout->addWidget(m_grade, 1);
    layout->addWidget(m_atualizar);
    resize(784, 562);

    connect(m_filtrar, &QPushButton::clicked, this, &TFrmLog::filtrar);
    connect(m_limpar, &QPushButton::clicked, this, &TFrmLog::limpar);
    connect(m_atualizar, &QPushButton::clicked, this, &TFrmLog::atualizar);
}

TFrmLog::~TFrmLog()
{
    // The grid lets go of the shared table before its model and source go.
    m_grade->setModel(nullptr);
}

void TFrmLog::filtrar()
{
    if (!dmDados)
        return;
    logacoes::FiltroLog f;
    f.usuario = m_usuario->text();
    f.campo1 = m_referencia1->text();
    f.campo2 = m_referencia2->text();
    if (!m_data->vazia()) {
        const QDate d = m_data->data();
        if (!d.isValid()) {
            dialogos().erro(QStringLiteral("Erro ao aplicar o filtro"));
            return;
        }
        f.data = d;
    }
    try {
        dmDados->TblLog->setFiltro(logacoes::filtro(f));
    } catch (const db::Erro&) {
        dialogos().erro(QStringLiteral("Erro ao aplicar o filtro"));
    }
}

void TFrmLog::limpar()
{
    m_usuario->clear();
    m_data->setData(QDate());
    m_referencia1->clear();
    m_referencia2->clear();
    if (dmDados)
        dmDados->TblLog->limparFiltro();
}

void TFrmLog::atualizar()
{
    if (dmDados && dmDados->TblLog->active())
        dmDados->TblLog->refresh();
}
