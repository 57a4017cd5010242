#include "platform/ui/dialogos_roteiro.h"

#include <stdexcept>

DialogosRoteiro::DialogosRoteiro(Falha falha) : m_falha(std::move(falha))
{
    m_anterior = instalarDialogos(this);
}

DialogosRoteiro::~DialogosRoteiro()
{
    instalarDialogos(m_anterior);
}

DialogosRoteiro& DialogosRoteiro::sim(const QString& e)
{
    m_roteiro.push_back({Tipo::Sim, {}, e});
    return *this;
}
DialogosRoteiro& DialogosRoteiro::nao(const QString& e)
{
    m_roteiro.push_back({Tipo::Nao, {}, e});
    return *this;
}
DialogosRoteiro& DialogosRoteiro::ok(const QString& e)
{
    m_roteiro.push_back({Tipo::Ok, {}, e});
    return *this;
}
DialogosRoteiro& DialogosRoteiro::cancelar(const QString& e)
{
    m_roteiro.push_back({Tipo::Cancelar, {}, e});
    return *this;
}
DialogosRoteiro& DialogosRoteiro::digitar(const QString& t, const QString& e)
{
    m_roteiro.push_back({Tipo::Texto, t, e});
    return *this;
}
DialogosRoteiro& DialogosRoteiro::arquivo(const QString& c, const QString& e)
{
    m_roteiro.push_back({Tipo::Arquivo, c, e});
    return *this;
}
DialogosRoteiro& DialogosRoteiro::destino(DestinoImpressao d)
{
    Passo p{Tipo::Destino, {}, {}};
    p.destino = d;
    m_roteiro.push_back(p);
    return *this;
}

QStringList DialogosRoteiro::textos() const
{
    QStringList l;
    for (const auto& r : m_registro)
        l << r.texto;
    return l;
}

QStringList DialogosRoteiro::mensagens() const
{
    QStringList l;
    for (const auto& r : m_registro)
        if (r.tipo == QLatin1String("informacao") || r.tipo == QLatin1String("aviso") ||
            r.tipo == QLatin1String("erro"))
            l << r.texto;
    return l;
}

void DialogosRoteiro::verificar()
{
    if (m_roteiro.empty())
        return;
    QStringList sobras;
    for (const auto& p : m_roteiro)
        sobras << (p.esperado.isEmpty() ? QStringLiteral("(qualquer)") : p.esperado);
    m_roteiro.clear();
    falhar(QStringLiteral("respostas do roteiro não usadas: ") + sobras.join(QStringLiteral(" | ")));
}

void DialogosRoteiro::falhar(const QString& motivo)
{
    if (m_falha)
        m_falha(motivo);
    else
        throw std::logic_error(motivo.toStdString());
}

void DialogosRoteiro::registrar(const QString& tipo, const QString& titulo, const QString& texto,
                                const QString& resposta)
{
    m_registro.append({tipo, titulo, texto, resposta});
}

std::optional<DialogosRoteiro::Passo> DialogosRoteiro::proximo(const QString& tipoPrompt, const QString& texto,
                                                               std::initializer_list<Tipo> aceitos)
{
    if (m_roteiro.empty()) {
        falhar(QStringLiteral("pergunta não prevista no roteiro (%1): %2").arg(tipoPrompt, texto));
        return std::nullopt;
    }
    Passo p = m_roteiro.front();
    m_roteiro.pop_front();
    bool aceito = false;
    for (Tipo t : aceitos)
        aceito = aceito || t == p.tipo;
    if (!aceito) {
        falhar(QStringLiteral("resposta do roteiro de outro tipo para %1: %2").arg(tipoPrompt, texto));
        return std::nullopt;
    }
    if (!p.esperado.isEmpty() && p.esperado != texto) {
        falhar(QStringLiteral("texto diferente do esperado em %1: esperado \"%2\", mostrado \"%3\"")
                   .arg(tipoPrompt, p.esperado, texto));
        return std::nullopt;
    }
    return p;
}

void DialogosRoteiro::informacao(const QString& t, const QString& c)
{
    registrar(QStringLiteral("informacao"), c, t, QStringLiteral("OK"));
}
void DialogosRoteiro::aviso(const QString& t, const QString& c)
{
    registrar(QStringLiteral("aviso"), c, t, QStringLiteral("OK"));
}
void DialogosRoteiro::erro(const QString& t, const QString& c)
{
    registrar(QStringLiteral("erro"), c, t, QStringLiteral("OK"));
}
void DialogosRoteiro::erroComDetalhes(const QString& t, const QString& detalhes, const QString& c)
{
    registrar(QStringLiteral("erro"), c, t, QStringLiteral("OK"));
    m_registro.last().detalhes = detalhes;
}

bool DialogosRoteiro::simNao(const QString& texto, const QString& titulo, Icone, bool)
{
    const auto p = proximo(QStringLiteral("simNao"), texto, {Tipo::Sim, Tipo::Nao});
    const bool r = p && p->tipo == Tipo::Sim;
    registrar(QStringLiteral("simNao"), titulo, texto, r ? QStringLiteral("Sim") : QStringLiteral("Não"));
    return r;
}

Resposta DialogosRoteiro::simNaoCancelar(const QString& texto, const QString& titulo, Icone)
{
    const auto p = proximo(QStringLiteral("simNaoCancelar"), texto, {Tipo::Sim, Tipo::Nao, Tipo::Cancelar});
    Resposta r = Resposta::Cancelar;
    if (p && p->tipo == Tipo::Sim)
        r = Resposta::Sim;
    if (p && p->tipo == Tipo::Nao)
        r = Resposta::Nao;
    registrar(QStringLiteral("simNaoCancelar"), titulo, texto,
              r == Resposta::Sim   ? QStringLiteral("Sim")
              : r == Resposta::Nao ? QStringLiteral("Não")
                                   : QStringLiteral("Cancelar"));
    return r;
}

bool DialogosRoteiro::okCancelar(const QString& texto, const QString& titulo, Icone)
{
    const auto p = proximo(QStringLiteral("okCancelar"), texto, {Tipo::Ok, Tipo::Cancelar});
    const bool r = p && p->tipo == Tipo::Ok;
    registrar(QStringLiteral("okCancelar"), titulo, texto, r ? QStringLiteral("OK") : QStringLiteral("Cancelar"));
    return r;
}

std::optional<QString> DialogosRoteiro::entrada(const QString& titulo, const QString& prompt, const QString&)
{
    const auto p = proximo(QStringLiteral("entrada"), prompt, {Tipo::Texto, Tipo::Cancelar});
    if (!p || p->tipo == Tipo::Cancelar) {
        registrar(QStringLiteral("entrada"), titulo, prompt, QStringLiteral("Cancelar"));
        return std::nullopt;
    }
    registrar(QStringLiteral("entrada"), titulo, prompt, p->valor);
    return p->valor;
}

std::optional<QString> DialogosRoteiro::senha(const QString& titulo, const QString& prompt)
{
    const auto p = proximo(QStringLiteral("senha"), prompt, {Tipo::Texto, Tipo::Cancelar});
    if (!p || p->tipo == Tipo::Cancelar) {
        registrar(QStringLiteral("senha"), titulo, prompt, QStringLiteral("Cancelar"));
        return std::nullopt;
    }
    registrar(QStringLiteral("senha"), titulo, prompt, QStringLiteral("***"));
    return p->valor;
}

QString DialogosRoteiro::abrirArquivo(const QString& titulo, const QString&, const QString&)
{
    const auto p = proximo(QStringLiteral("abrirArquivo"), titulo, {Tipo::Arquivo, Tipo::Cancelar});
    const QString r = (p && p->tipo == Tipo::Arquivo) ? p->valor : QString();
    registrar(QStringLiteral("abrirArquivo"), titulo, titulo, r);
    return r;
}

QString DialogosRoteiro::salvarArquivo(const QString& titulo, const QString&, const QString&)
{
    const auto p = proximo(QStringLiteral("salvarArquivo"), titulo, {Tipo::Arquivo, Tipo::Cancelar});
    const QString r = (p && p->tipo == Tipo::Arquivo) ? p->valor : QString();
    registrar(QStringLiteral("salvarArquivo"), titulo, titulo, r);
    return r;
}

QString DialogosRoteiro::escolherPasta(const QString& titulo, const QString&)
{
    const auto p = proximo(QStringLiteral("escolherPasta"), titulo, {Tipo::Arquivo, Tipo::Cancelar});
    const QString r = (p && p->tipo == Tipo::Arquivo) ? p->valor : QString();
    registrar(QStringLiteral("escolherPasta"), titulo, titulo, r);
    return r;
}

DestinoImpressao DialogosRoteiro::destinoImpressao(const QString& titulo)
{
    const auto p = proximo(QStringLiteral("destino"), titulo, {Tipo::Destino, Tipo::Cancelar});
    const DestinoImpressao r = (p && p->tipo == Tipo::Destino) ? p->destino : DestinoImpressao::Cancelar;
    registrar(QStringLiteral("destino"), titulo, titulo, QString::number(int(r)));
    return r;
}
