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

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    MaskEdit1 = new ui::EditData(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    SpeedButton1 = new QPushButton(QStringLiteral("Filtrar"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton2 = new QPushButton(QStringLiteral("Limpar"), this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    JvXPButton6 = new QPushButton(QStringLiteral("Atualizar"), this);
    JvXPButton6->setObjectName(QStringLiteral("JvXPButton6"));

    DBGrid1 = new ui::GradeDados(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setPermiteInserir(false);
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
        DBGrid1->setModelo(m_modelo);
        DBGrid1->aplicarLarguras();
    }

    auto* filtros = new QHBoxLayout;
    auto rotulado = [&](const QString& texto, QWidget* campo) {
        auto* coluna = new QVBoxLayout;
        coluna->addWidget(new QLabel(texto, this));
        coluna->addWidget(campo);
        filtros->addLayout(coluna);
    };
    rotulado(QStringLiteral("Usuário"), Edit1);
    rotulado(QStringLiteral("Data"), MaskEdit1);
    rotulado(QStringLiteral("Referência 1"), Edit2);
    rotulado(QStringLiteral("Referência 2"), Edit3);
    filtros->addWidget(SpeedButton1, 0, Qt::AlignBottom);
    filtros->addWidget(SpeedButton2, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filtros);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(JvXPButton6);
    resize(784, 562);

    connect(SpeedButton1, &QPushButton::clicked, this, &TFrmLog::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFrmLog::SpeedButton2Click);
    connect(JvXPButton6, &QPushButton::clicked, this, &TFrmLog::JvXPButton6Click);
}

TFrmLog::~TFrmLog()
{
    // The grid lets go of the shared table before its model and source go.
    DBGrid1->setModel(nullptr);
}

void TFrmLog::SpeedButton1Click()
{
    if (!dmDados)
        return;
    logacoes::FiltroLog f;
    f.usuario = Edit1->text();
    f.campo1 = Edit2->text();
    f.campo2 = Edit3->text();
    if (!MaskEdit1->vazia()) {
        const QDate d = MaskEdit1->data();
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

void TFrmLog::SpeedButton2Click()
{
    Edit1->clear();
    MaskEdit1->setData(QDate());
    Edit2->clear();
    Edit3->clear();
    if (dmDados)
        dmDados->TblLog->limparFiltro();
}

void TFrmLog::JvXPButton6Click()
{
    if (dmDados && dmDados->TblLog->active())
        dmDados->TblLog->refresh();
}
