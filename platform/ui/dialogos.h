// Every message box, confirmation, input query, file chooser and print
// destination of the suite goes through this facade. The programs show real Qt
// dialogs; tests install DialogosRoteiro (dialogos_roteiro.h), which answers from
// a script and records every text shown. Nothing else calls QMessageBox.
#pragma once

#include <QtCore/QString>
#include <optional>

enum class Icone { Nenhum, Informacao, Aviso, Erro, Pergunta };
enum class Resposta { Sim, Nao, Cancelar };
enum class DestinoImpressao { Visualizar, Imprimir, Pdf, Cancelar };

class Dialogos {
public:
    virtual ~Dialogos() = default;

    // Message boxes with an OK button. An empty caption shows the program's name.
    virtual void informacao(const QString& texto, const QString& titulo = {}) = 0;
    virtual void aviso(const QString& texto, const QString& titulo = {}) = 0;
    virtual void erro(const QString& texto, const QString& titulo = {}) = 0;
    // An error whose long part (a list of names, a server's text) stays folded
    // in the box's details, so that the box fits the screen with the useful
    // sentence first. By default the details follow the text.
    virtual void erroComDetalhes(const QString& texto, const QString& detalhes, const QString& titulo = {})
    {
        erro(detalhes.isEmpty() ? texto : texto + QStringLiteral("\n\n") + detalhes, titulo);
    }

    // Yes/No; true is Yes. `padraoSim` says which button has the focus.
    virtual bool simNao(const QString& texto, const QString& titulo = {}, Icone icone = Icone::Pergunta,
                        bool padraoSim = true) = 0;
    // Yes/No/Cancel.
    virtual Resposta simNaoCancelar(const QString& texto, const QString& titulo = {},
                                    Icone icone = Icone::Pergunta) = 0;
    // OK/Cancel; true is OK.
    virtual bool okCancelar(const QString& texto, const QString& titulo = {}, Icone icone = Icone::Pergunta) = 0;

    // Input query: caption, prompt and default text; nullopt when cancelled.
    virtual std::optional<QString> entrada(const QString& titulo, const QString& prompt,
                                           const QString& padrao = {}) = 0;
    // Same, with the typed characters hidden.
    virtual std::optional<QString> senha(const QString& titulo, const QString& prompt) = 0;

    // File and folder choosers; an empty text when cancelled.
    virtual QString abrirArquivo(const QString& titulo, const QString& filtro = {}, const QString& pasta = {}) = 0;
    virtual QString salvarArquivo(const QString& titulo, const QString& filtro = {}, const QString& sugestao = {}) = 0;
    virtual QString escolherPasta(const QString& titulo, const QString& pasta = {}) = 0;

    // Where a print goes: preview, printer or a PDF file.
    virtual DestinoImpressao destinoImpressao(const QString& titulo = {}) = 0;
};

// The facade in use. The real Qt dialogs unless a test installed another.
Dialogos& dialogos();
// Installs `d` (not owned) in place of the current facade; nullptr restores the
// program's default dialogs. Returns the previous one.
Dialogos* instalarDialogos(Dialogos* d);
// The program's default dialogs (not owned): the Qt dialogs of a program with
// windows (ui::usarDialogosQt); without one, texts go to the standard error
// output and questions take their safe answer.
void definirDialogosPadrao(Dialogos* d);
