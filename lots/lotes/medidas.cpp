#include "lots/lotes/medidas.h"
#include "modelo/log_erros.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/filtro.h"
#include "platform/db/table.h"
#include "platform/ui/fonte_dados.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"
#include "platform/ui/montagem_tela.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace M = campos::medidas_lotes;

TFrmMedidas::TFrmMedidas(QWidget* pai) : QDialog(pai), m_ds(std::make_unique<ui::FonteDados>(*dmDados->TblMedidasLotes))
{
    setObjectName(QStringLiteral("FrmMedidas"));
    setWindowTitle(QStringLiteral("Medidas Irregulares"));
    resize(460, 360);
    auto* v = new QVBoxLayout(this);
    filtrar();
    m_grade = ui::novaGrade(*m_ds,
                            {{QString::fromLatin1(M::Descricao), QStringLiteral("Lado / Frente / Fundo"), 260},
                             {QString::fromLatin1(M::Medida), QStringLiteral("Medida"), 120}},
                            this);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    v->addWidget(m_grade);
    auto* ok = new QPushButton(QStringLiteral("Salvar e Fechar"), this);
    ok->setObjectName(QStringLiteral("Button1")); // Button1Click: salvarEFechar()
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &TFrmMedidas::salvarEFechar);
    v->addWidget(ok, 0, Qt::AlignRight);
}

TFrmMedidas::~TFrmMedidas() = default;

void TFrmMedidas::filtrar()
{
    try {
        const db::Field& codigo = dmDados->TblLotes->campo(campos::Lotes_::Codigo);
        m_ds->tabela().setFiltro(
            db::Filtro::igual(QString::fromLatin1(M::Lote), codigo.isNull() ? 0 : codigo.asInteger()));
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }
}

void TFrmMedidas::salvarEFechar()
{
    if (m_grade->confirmarCelula() && (!m_ds->editando() || m_ds->salvar()))
        accept();
}
