// The facade's accessor and its default without a screen (QtCore only, so
// that the data model, the rules and their tests use the facade without
// widgets). The Qt dialogs are made the default by ui::usarDialogosQt().
#include "platform/ui/dialogos.h"

#include <QtCore/QDebug>

namespace {

// Without a screen: every text goes to the standard error output; questions
// take their safe answer (No, Cancel, nothing chosen).
class DialogosSemTela : public Dialogos {
public:
    void informacao(const QString& texto, const QString&) override { qInfo().noquote() << texto; }
    void aviso(const QString& texto, const QString&) override { qWarning().noquote() << texto; }
    void erro(const QString& texto, const QString&) override { qCritical().noquote() << texto; }
    bool simNao(const QString& texto, const QString&, Icone, bool) override
    {
        qWarning().noquote() << texto;
        return false;
    }
    Resposta simNaoCancelar(const QString& texto, const QString&, Icone) override
    {
        qWarning().noquote() << texto;
        return Resposta::Cancelar;
    }
    bool okCancelar(const QString& texto, const QString&, Icone) override
    {
        qWarning().noquote() << texto;
        return false;
    }
    std::optional<QString> entrada(const QString&, const QString& prompt, const QString&) override
    {
        qWarning().noquote() << prompt;
        return std::nullopt;
    }
    std::optional<QString> senha(const QString&, const QString& prompt) override
    {
        qWarning().noquote() << prompt;
        return std::nullopt;
    }
    QString abrirArquivo(const QString&, const QString&, const QString&) override { return {}; }
    QString salvarArquivo(const QString&, const QString&, const QString&) override { return {}; }
    QString escolherPasta(const QString&, const QString&) override { return {}; }
    DestinoImpressao destinoImpressao(const QString&) override { return DestinoImpressao::Cancelar; }
};

Dialogos& semTela()
{
    static DialogosSemTela d;
    return d;
}

Dialogos*& padrao()
{
    static Dialogos* d = nullptr;
    return d;
}

Dialogos*& atual()
{
    static Dialogos* d = nullptr;
    return d;
}

Dialogos& dialogosPadrao()
{
    Dialogos* d = padrao();
    return d ? *d : semTela();
}

} // namespace

Dialogos& dialogos()
{
    Dialogos* d = atual();
    return d ? *d : dialogosPadrao();
}

Dialogos* instalarDialogos(Dialogos* d)
{
    Dialogos* anterior = atual();
    atual() = d;
    return anterior ? anterior : &dialogosPadrao();
}

void definirDialogosPadrao(Dialogos* d)
{
    padrao() = d;
}
