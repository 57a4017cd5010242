#include "core/aberturas.h"

#include "modelo/permissao.h"
#include "platform/ui/dialogos.h"

#include <QtWidgets/QWidget>
#include <algorithm>
#include <vector>

namespace aberturas {

namespace {

std::vector<Abertura>& registradas()
{
    static std::vector<Abertura> lista;
    return lista;
}

std::vector<Botao>& botoesRegistrados()
{
    static std::vector<Botao> lista;
    return lista;
}

} // namespace

const Abertura* achar(const QString& nome)
{
    for (const Abertura& a : registradas())
        if (a.nome == nome)
            return &a;
    return nullptr;
}

void registrar(Abertura abertura)
{
    for (Abertura& a : registradas())
        if (a.nome == abertura.nome) {
            a = std::move(abertura);
            return;
        }
    registradas().push_back(std::move(abertura));
}

void retirar(const QString& nome)
{
    auto& l = registradas();
    l.erase(std::remove_if(l.begin(), l.end(), [&](const Abertura& a) { return a.nome == nome; }), l.end());
}

bool disponivel(const QString& nome)
{
    const Abertura* a = achar(nome);
    return a && a->criar;
}

QStringList nomes()
{
    QStringList l;
    for (const Abertura& a : registradas())
        l << a.nome;
    return l;
}

Resultado abrir(const QString& nome, QWidget* pai)
{
    const Abertura* a = achar(nome);
    if (!a || !a->criar)
        return Resultado::Indisponivel;
    // A copy: the form built may register or remove openers.
    const Abertura copia = *a;
    if (QWidget* aberta = copia.aberta ? copia.aberta() : nullptr) {
        if (!Permissao(copia.modulo)) {
            dialogos().erro(permissao::SemPermissoes);
            return Resultado::Recusado;
        }
        if (aberta->isMinimized())
            aberta->showNormal();
        aberta->show();
        aberta->raise();
        aberta->activateWindow();
        return Resultado::Aberto;
    }
    return detalhe::abrirFormulario(copia.modulo, copia.exibicao, pai, copia.criar);
}

void registrarBotao(Botao botao)
{
    for (Botao& b : botoesRegistrados())
        if (b.botao == botao.botao) {
            b = std::move(botao);
            return;
        }
    botoesRegistrados().push_back(std::move(botao));
}

void retirarBotao(const QString& botao)
{
    auto& l = botoesRegistrados();
    l.erase(std::remove_if(l.begin(), l.end(), [&](const Botao& b) { return b.botao == botao; }), l.end());
}

QList<Botao> botoes()
{
    QList<Botao> l(botoesRegistrados().begin(), botoesRegistrados().end());
    std::stable_sort(l.begin(), l.end(), [](const Botao& a, const Botao& b) {
        if (a.painel != b.painel)
            return a.painel < b.painel;
        return a.ordem < b.ordem;
    });
    return l;
}

namespace detalhe {

Resultado abrirFormulario(const QString& modulo, Exibicao exibicao, QWidget* pai, const Fabrica& criar)
{
    if (!criar)
        return Resultado::Indisponivel;
    if (!Permissao(modulo)) {
        dialogos().erro(permissao::SemPermissoes);
        return Resultado::Recusado;
    }
    QWidget* form = criar(pai);
    if (!form)
        return Resultado::Indisponivel;
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (pai) {
        const QRect r = pai->window()->frameGeometry();
        form->move(r.center() - QPoint(form->width() / 2, form->height() / 2));
    }
    if (exibicao == Exibicao::Modal)
        form->setWindowModality(Qt::ApplicationModal);
    form->show();
    form->raise();
    form->activateWindow();
    return Resultado::Aberto;
}

namespace {
std::vector<BaseTipada*>& todasTipadas()
{
    static std::vector<BaseTipada*> lista;
    return lista;
}
} // namespace

BaseTipada::BaseTipada(QString nome) : m_nome(std::move(nome))
{
    todasTipadas().push_back(this);
}

BaseTipada::~BaseTipada()
{
    auto& l = todasTipadas();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

} // namespace detalhe

QList<detalhe::BaseTipada*> tipadas()
{
    return QList<detalhe::BaseTipada*>(detalhe::todasTipadas().begin(), detalhe::todasTipadas().end());
}

Tipada<int> abrirControleAluguel(QStringLiteral("abrirControleAluguel"));
Tipada<int, QString, int> abrirParcelamento(QStringLiteral("abrirParcelamento"));
Tipada<int, QString, int> abrirLote(QStringLiteral("abrirLote"));
Tipada<int, int> abrirNovoLote(QStringLiteral("abrirNovoLote"));

namespace {
ImpressaoRecibo& impressaoRecibo()
{
    static ImpressaoRecibo f;
    return f;
}
EmissaoBoletos& emissaoBoletos()
{
    static EmissaoBoletos f;
    return f;
}
} // namespace

void registrarImpressaoRecibo(ImpressaoRecibo impressao)
{
    impressaoRecibo() = std::move(impressao);
}

bool imprimirRecibo(QWidget* pai, qint64 codigo, const QString& cheque)
{
    const ImpressaoRecibo& f = impressaoRecibo();
    return f ? f(pai, codigo, cheque) : false;
}

void registrarEmissaoBoletos(EmissaoBoletos emissao)
{
    emissaoBoletos() = std::move(emissao);
}

bool emitirBoletos(QWidget* pai, const PedidoBoletos& pedido)
{
    const EmissaoBoletos& f = emissaoBoletos();
    if (!f)
        return false;
    f(pai, pedido);
    return true;
}

Tipada<int> abrirImovel(QStringLiteral("abrirImovel"));
Tipada<int> abrirClientes(QStringLiteral("abrirClientes"));
Tipada<std::function<void(int)>> abrirLocalizar(QStringLiteral("abrirLocalizar"));

} // namespace aberturas
