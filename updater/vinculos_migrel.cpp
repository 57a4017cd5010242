/*
 * Plans and runs the step that ties rents and instalments to their slips. passoVinculosBoletos
 * decides from the earlier structure snapshot whether the step is needed; vincular, run later,
 * reads the structure afresh, resolves the ties in one transaction and builds the text to show.
 * Rows left untied are also written to a file when a folder is given, and the callback hears the
 * outcome.
 */
#include "updater/vinculos_migrel.h"

#include "modelo/vinculo_boletos.h"
#include "platform/db/database.h"
#include "platform/db/estrutura.h"
#include "platform/db/nomes.h"
#include "platform/db/transacao.h"
#include "platform/os/arquivo_salvo.h"

#include <QtCore/QDir>

#include <QtCore/QStringList>

namespace migrel {

namespace {

bool temColuna(const Estrutura& atual, const QString& tabela, const QString& coluna)
{
    const auto t = atual.constFind(db::nomeFisico(tabela));
    return t != atual.constEnd() && t->coluna(coluna);
}

QString vincular(db::Database& banco, const ListaSemVinculo& lista)
{
    // The table update adds the tie column first; when it could not (and said
    // so), there is nothing to tie into.
    const Estrutura agora = db::lerEstrutura(banco);
    if (!temColuna(agora, QStringLiteral("alugueis"), QStringLiteral("boleto")) ||
        !temColuna(agora, QStringLiteral("parcelamento"), QStringLiteral("boleto")))
        return {};
    db::Transacao tx(banco);
    const vinculoboletos::Resolucao r = vinculoboletos::resolverVinculos(banco);
    // Committed before the report is built, so trouble writing the list file cannot undo the ties.
    tx.confirmar();
    // Nothing tied and nothing left over means nothing to tell, hence the empty text.
    if (r.alugueis + r.parcelas == 0 && r.semVinculo.isEmpty())
        return {};
    QStringList linhas{QStringLiteral("Boletos: %1 aluguel(éis) e %2 parcela(s) vinculados ao seu boleto.")
                           .arg(r.alugueis)
                           .arg(r.parcelas)};
    if (!r.semVinculo.isEmpty()) {
        linhas << QStringLiteral("Boletos: %1 registro(s) com nosso número ficaram sem vínculo: nem a baixa do retorno "
                                 "nem o \"Boleto Pago\" os pagam; registre o pagamento deles no controle de aluguéis "
                                 "ou no controle de parcelas.")
                      .arg(r.semVinculo.size());
        for (const vinculoboletos::SemVinculo& s : r.semVinculo)
            linhas
                << QStringLiteral("  %1 %2, nosso número %3: %4").arg(s.tabela).arg(s.codigo).arg(s.numero, s.motivo);
        // The list outlives the window: a text file in the data folder.
        if (!lista.pasta.isEmpty()) {
            const QString arquivo = QDir(lista.pasta).filePath(ArquivoSemVinculo);
            QString erro;
            // An empty erro means success. A failure here does not throw: it becomes a line asking
            // the user to copy the list from the window.
            if (!QDir().mkpath(lista.pasta))
                erro =
                    QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(QDir::toNativeSeparators(lista.pasta));
            else
                erro = arquivos::gravarArquivo(arquivo, (linhas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(),
                                               QStringLiteral("a lista"));
            linhas << (erro.isEmpty() ? QStringLiteral("Esta lista foi gravada no arquivo \"%1\".")
                                            .arg(QDir::toNativeSeparators(arquivo))
                                      : erro + QStringLiteral(" Copie a lista desta janela antes de fechá-la."));
            // The callback is optional. It gets an empty path when the file could not be written,
            // so the receiver must not assume a file exists.
            if (lista.mostrada)
                lista.mostrada(erro.isEmpty() ? arquivo : QString());
        }
    }
    return linhas.join(QLatin1Char('\n'));
}

} // namespace

std::optional<PassoSemente> passoVinculosBoletos(db::Database& banco, const Estrutura& atual,
                                                 const ListaSemVinculo& lista)
{
    const bool faltaColuna = !temColuna(atual, QStringLiteral("alugueis"), QStringLiteral("boleto")) ||
                             !temColuna(atual, QStringLiteral("parcelamento"), QStringLiteral("boleto"));
    const bool temNumeros = temColuna(atual, QStringLiteral("alugueis"), QStringLiteral("nossonumero")) &&
                            temColuna(atual, QStringLiteral("parcelamento"), QStringLiteral("nossonumero"));
    // The order matters: haVinculosAResolver is called only once the snapshot shows both the tie
    // and number columns. A missing tie column plans the step without asking; with the tie columns
    // present but a number column missing, there is no step.
    if (!faltaColuna && (!temNumeros || !vinculoboletos::haVinculosAResolver(banco)))
        return std::nullopt;
    // The list settings are copied into the function, which runs after this call returns; whatever
    // the callback refers to must still be alive then.
    return PassoSemente{QStringLiteral("vínculo dos aluguéis e parcelas com os boletos"),
                        [lista](db::Database& b) { return vincular(b, lista); }};
}

} // namespace migrel
