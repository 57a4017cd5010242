// Two stations of an office on one PostgreSQL database: the test starts two
// processes of its own executable (a child runs the test EstacaoFilha.Roda,
// which does nothing in a normal run), each with its own data module on the
// same database; both connect and open their tables, then wait for the same
// signal file, so their operations start together. Each child prints its
// outcome as "RESULTADO chave=valor" lines. Also a Dialogs double that
// answers every question by itself, for operations whose questions depend on
// the data (the rent payment's).
#pragma once

#include "platform/ui/dialogos.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace boletoteste {

// Answers No to every Yes/No question (no fine, no interest, no cash entry, no
// print), the offered default to every input box, and records every text.
class DialogosAutomaticos : public Dialogos {
public:
    DialogosAutomaticos();
    ~DialogosAutomaticos() override;
    QStringList textos;
    QStringList sim; // the questions answered Yes

    void informacao(const QString& texto, const QString& titulo) override;
    void aviso(const QString& texto, const QString& titulo) override;
    void erro(const QString& texto, const QString& titulo) override;
    bool simNao(const QString& texto, const QString& titulo, Icone icone, bool padraoSim) override;
    Resposta simNaoCancelar(const QString& texto, const QString& titulo, Icone icone) override;
    bool okCancelar(const QString& texto, const QString& titulo, Icone icone) override;
    std::optional<QString> entrada(const QString& titulo, const QString& prompt, const QString& padrao) override;
    std::optional<QString> senha(const QString& titulo, const QString& prompt) override;
    QString abrirArquivo(const QString& titulo, const QString& filtro, const QString& pasta) override;
    QString salvarArquivo(const QString& titulo, const QString& filtro, const QString& sugestao) override;
    QString escolherPasta(const QString& titulo, const QString& pasta) override;
    DestinoImpressao destinoImpressao(const QString& titulo) override;

private:
    Dialogos* m_anterior;
};

// What a child station runs: "semRecibos" or "comRecibos" (the return file
// `arquivo` read and settled), "emitir" (the rents due in `arquivo`'s month,
// "yyyy-MM", on account `conta`), "boletoPago" ("Boleto Pago" on the slip
// whose Codigo is `arquivo`, the cash entry asked for on box `conta`).
struct Operacao {
    QString nome;
    QString arquivo;
    int conta = 0;
};

// Runs the operation on two stations at once over the data module folder
// `pastaPrograma` (dmteste::Ambiente's, PostgreSQL) and returns each
// station's results (empty map: the station failed; the test fails with its
// output).
QList<QMap<QString, QString>> rodarDuasEstacoes(const QString& pastaPrograma, const Operacao& op);

} // namespace boletoteste
