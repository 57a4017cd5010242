// The scripted Dialogs facade for tests: installs itself while alive, answers the
// prompts from a script in order, and records every caption and text shown.
// A prompt the script did not foresee, an answer of the wrong kind, a text other
// than the expected one, or an answer left unused is a failure, reported through
// the handler given (tests pass one that fails the test).
#pragma once

#include "platform/ui/dialogos.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <deque>
#include <functional>

struct RegistroDialogo {
    QString tipo; // "informacao", "aviso", "erro", "simNao", "simNaoCancelar", "okCancelar",
                  // "entrada", "senha", "abrirArquivo", "salvarArquivo", "escolherPasta", "destino"
    QString titulo;
    QString texto;    // the message or prompt
    QString resposta; // what the script answered ("Sim", "Não", "Cancelar", "OK", a text, a path)
    QString detalhes; // an error's folded details (erroComDetalhes)
};

class DialogosRoteiro : public Dialogos {
public:
    using Falha = std::function<void(const QString&)>;

    // Without a handler a failure throws std::logic_error.
    explicit DialogosRoteiro(Falha falha = {});
    ~DialogosRoteiro() override;
    DialogosRoteiro(const DialogosRoteiro&) = delete;
    DialogosRoteiro& operator=(const DialogosRoteiro&) = delete;

    // The script. An empty expected text accepts any prompt text.
    DialogosRoteiro& sim(const QString& textoEsperado = {});                              // simNao, simNaoCancelar
    DialogosRoteiro& nao(const QString& textoEsperado = {});                              // simNao, simNaoCancelar
    DialogosRoteiro& ok(const QString& textoEsperado = {});                               // okCancelar
    DialogosRoteiro& cancelar(const QString& textoEsperado = {});                         // any prompt
    DialogosRoteiro& digitar(const QString& texto, const QString& promptEsperado = {});   // entrada, senha
    DialogosRoteiro& arquivo(const QString& caminho, const QString& tituloEsperado = {}); // choosers
    DialogosRoteiro& destino(DestinoImpressao d);

    const QList<RegistroDialogo>& registro() const { return m_registro; }
    // Every text shown, prompts included, in order.
    QStringList textos() const;
    // The texts of the message boxes only (information, warning, error).
    QStringList mensagens() const;
    bool mostrou(const QString& texto) const { return textos().contains(texto); }
    int respostasPendentes() const { return int(m_roteiro.size()); }
    // Reports every answer left unused, then forgets them.
    void verificar();
    void limparRegistro() { m_registro.clear(); }

    void informacao(const QString& texto, const QString& titulo) override;
    void aviso(const QString& texto, const QString& titulo) override;
    void erro(const QString& texto, const QString& titulo) override;
    void erroComDetalhes(const QString& texto, const QString& detalhes, const QString& titulo) override;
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
    enum class Tipo { Sim, Nao, Ok, Cancelar, Texto, Arquivo, Destino };
    struct Passo {
        Tipo tipo;
        QString valor;    // text typed or path chosen
        QString esperado; // expected prompt text (or caption for choosers)
        DestinoImpressao destino = DestinoImpressao::Cancelar;
    };

    // Takes the next answer for a prompt that accepts `aceitos`; nullopt after a failure.
    std::optional<Passo> proximo(const QString& tipoPrompt, const QString& texto, std::initializer_list<Tipo> aceitos);
    void falhar(const QString& motivo);
    void registrar(const QString& tipo, const QString& titulo, const QString& texto, const QString& resposta);

    Falha m_falha;
    std::deque<Passo> m_roteiro;
    QList<RegistroDialogo> m_registro;
    Dialogos* m_anterior = nullptr;
};
