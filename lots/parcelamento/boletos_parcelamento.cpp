#include "lots/parcelamento/boletos_parcelamento.h"

#include "core/aberturas.h"
#include "lots/parcelamento/parcelamento.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/dialogos.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/modelo_grade.h"

#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QPushButton>
#include <algorithm>

namespace parcelamento {

QList<qint64> parcelasSelecionadas(const TFrmParcelamento& f)
{
    QList<qint64> r;
    for (const QVariant& v : f.grade()->valoresSelecionados(QString::fromLatin1(campos::Parcelamento::Codigo)))
        r << v.toLongLong();
    if (r.isEmpty()) {
        // None chosen: the current instalment.
        db::Table& t = *dmDados->TblParcelamento;
        if (t.currentRow() >= 0) {
            const QVariant v = t.campo(campos::Parcelamento::Codigo).value();
            if (v.isValid() && !v.isNull())
                r << v.toLongLong();
        }
    }
    return r;
}

void gerarBoletos(TFrmParcelamento& f)
{
    db::Table& t = *dmDados->TblParcelamento;
    if (t.state() != db::Estado::Navegacao) {
        dialogos().informacao(QStringLiteral("Salve ou cancele a parcela em edição antes de gerar os boletos"));
        return;
    }
    const QList<qint64> codigos = parcelasSelecionadas(f);
    if (codigos.isEmpty()) {
        dialogos().informacao(QStringLiteral("Selecione as parcelas"));
        return;
    }
    aberturas::emitirBoletos(&f, {.livro = aberturas::LivroBoletos::Parcelas,
                                  .codigos = codigos,
                                  .sucesso = QStringLiteral("Boleto gerado com sucesso."),
                                  .recarregar = [&t] { t.refresh(); }});
}

void ligarBoletos(TFrmParcelamento& f, QPushButton* botao)
{
    f.grade()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    botao->setEnabled(true);
    botao->setToolTip({});
    QObject::connect(botao, &QPushButton::clicked, &f, [&f] { gerarBoletos(f); });
}

} // namespace parcelamento
