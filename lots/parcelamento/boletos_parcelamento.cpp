#include "lots/parcelamento/boletos_parcelamento.h"

#include "billing/boletos/emissao_livros_regras.h"
#include "billing/boletos/selecaocedente.h"
#include "core/aberturas.h"
#include "lots/parcelamento/parcelamento.h"
#include "modelo/campos.h"
#include "modelo/dm.h"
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
    db::Table& t = *dmDados->TblParcelamento;
    int coluna = -1;
    const auto& defs = t.definicao().campos;
    for (int i = 0; i < int(defs.size()); ++i)
        if (defs[i].nome.compare(QString::fromLatin1(campos::Parcelamento::Codigo), Qt::CaseInsensitive) == 0)
            coluna = i;
    QList<int> linhas;
    if (f.grade()->selectionModel())
        for (const QModelIndex& i : f.grade()->selectionModel()->selectedRows())
            linhas << i.row();
    if (linhas.isEmpty() && t.currentRow() >= 0)
        linhas << int(t.currentRow());
    std::sort(linhas.begin(), linhas.end());
    QList<qint64> r;
    if (coluna < 0)
        return r;
    for (int l : linhas) {
        const QVariant v = t.valueAt(l, coluna);
        if (v.isValid() && !v.isNull())
            r << v.toLongLong();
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
    const auto conta = boletos::escolherCedente(&f);
    if (!conta) {
        dialogos().aviso(QStringLiteral("Nenhum cedente escolhido.  Nenhum boleto foi gerado"));
        return;
    }
    const auto r = boletos::emitirDoLivroParcelas(*dmDados, *conta, codigos);
    if (!r)
        return; // stopped at a question: nothing written
    t.refresh();
    if (r->ok() && r->naoEmitidos.isEmpty() && r->boletos.size() == codigos.size())
        dialogos().informacao(QStringLiteral("Boleto gerado com sucesso."));
    else
        dialogos().aviso(boletos::resumoEmissao(*r));
    if (!r->boletos.isEmpty())
        aberturas::abrir(QStringLiteral("Boletos"), &f);
}

void ligarBoletos(TFrmParcelamento& f, QPushButton* botao)
{
    f.grade()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    botao->setEnabled(true);
    botao->setToolTip({});
    QObject::connect(botao, &QPushButton::clicked, &f, [&f] { gerarBoletos(f); });
}

} // namespace parcelamento
