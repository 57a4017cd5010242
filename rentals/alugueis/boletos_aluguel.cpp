#include "rentals/alugueis/boletos_aluguel.h"

#include "core/aberturas.h"
#include "modelo/campos.h"
#include "platform/ui/grade_dados.h"
#include "platform/ui/dialogos.h"
#include "rentals/alugueis/alugueis.h"

#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QPushButton>

namespace alugueis {

namespace {

void emitir(TFrmAlugueis& f, const QList<qint64>& codigos, bool serie)
{
    if (codigos.isEmpty()) {
        dialogos().informacao(QStringLiteral("Selecione o aluguel"));
        return;
    }
    aberturas::emitirBoletos(&f, {.livro = aberturas::LivroBoletos::Alugueis,
                                  .codigos = codigos,
                                  .sucesso = serie ? QStringLiteral("Boletos gerados com sucesso.")
                                                   : QStringLiteral("Boleto gerado com sucesso."),
                                  .recarregar = [&f] { f.carregarImovel(); }});
}

} // namespace

QList<qint64> alugueisSelecionados(const TFrmAlugueis& f)
{
    QList<qint64> r;
    for (const QVariant& v : f.grade()->valoresSelecionados(QString::fromLatin1(campos::Alugueis::Codigo)))
        r << v.toLongLong();
    if (r.isEmpty())
        if (const auto atual = f.aluguelAtual())
            r << *atual;
    return r;
}

void gerarBoleto(TFrmAlugueis& f)
{
    const auto atual = f.aluguelAtual();
    emitir(f, atual ? QList<qint64>{*atual} : QList<qint64>{}, false);
}

void gerarBoletos(TFrmAlugueis& f)
{
    if (!dialogos().simNao(QStringLiteral("Confirma a geração da série dos boletos?")))
        return;
    emitir(f, alugueisSelecionados(f), true);
}

void ligarBoletos(TFrmAlugueis& f, QPushButton* boleto, QPushButton* boletos)
{
    f.grade()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (QPushButton* b : {boleto, boletos}) {
        b->setEnabled(true);
        b->setToolTip({});
    }
    QObject::connect(boleto, &QPushButton::clicked, &f, [&f] { gerarBoleto(f); });
    QObject::connect(boletos, &QPushButton::clicked, &f, [&f] { gerarBoletos(f); });
}

} // namespace alugueis
