#include "cobranca/boletos/vinculo_relatorios.h"

#include "platform/report/banda.h"
#include "platform/report/fonte.h"
#include "platform/report/fonte_dados.h"

namespace boletos {

namespace {
namespace col {
constexpr auto Linha = "linha";
}
} // namespace

std::unique_ptr<relatorio::Relatorio> relatorioDeLinhas(const QString& titulo, const QStringList& linhas,
                                                        const QStringList& resumo)
{
    using namespace relatorio;
    auto r = std::make_unique<Relatorio>();
    r->titulo = titulo;
    const QString campo = QString::fromLatin1(col::Linha);
    auto dados = std::make_unique<LinhasDados>(QStringList{campo});
    for (const QString& l : linhas)
        dados->adicionar({l});
    r->definirDados(std::move(dados));
    const Fonte fonte(QStringLiteral("Courier New"), 9);
    r->bandaTitulo(30).rotulo(QRectF(0, 0, 700, 24), titulo).fonte(Fonte(QStringLiteral("Arial"), 12, Negrito));
    r->detalhe(16).campo(QRectF(0, 0, 718, 16), campo).fonte(fonte);
    if (!resumo.isEmpty())
        r->resumo(20).rotulo(QRectF(0, 4, 718, 16), resumo.join(u'\n')).fonte(fonte).quebrarLinhas().esticar();
    return r;
}

} // namespace boletos
