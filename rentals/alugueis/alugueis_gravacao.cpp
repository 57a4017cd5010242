#include "rentals/alugueis/alugueis_gravacao.h"

#include "modelo/campos.h"
#include "modelo/dm.h"
#include "modelo/dm_regras.h"
#include "modelo/telas.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "rentals/alugueis/alugueis_tela.h"
#include "rentals/alugueis/pagamento_regras.h"

#include <optional>
#include <stdexcept>
#include <utility>

namespace alugueis {

namespace {

namespace A = campos::Alugueis;
namespace D = campos::C_Debitos;

struct Estado {
    // InsercaoManualAluguel: the table whose row being inserted is the manual one.
    const db::Table* insercaoManual = nullptr;
    // The rent being posted is the manual one (from its before- to its after-post).
    bool manualNestePost = false;
};

Estado& estado(TdmDados& dm)
{
    return dm.regras().estado<Estado>();
}

// The number typed in the rent ledger's property combo; nullopt without a
// ledger or when the text is not a number.
std::optional<int> imovelDoLivro()
{
    const IAlugueisTela* tela = telas::atual<IAlugueisTela>();
    if (!tela)
        return std::nullopt;
    bool ok = false;
    const int n = tela->textoImovel().trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// A cancel, or the start of another row, ends the mark of that table.
void fimDaMarca(TdmDados& dm, db::Table& t)
{
    Estado& e = estado(dm);
    if (e.insercaoManual == &t)
        e.insercaoManual = nullptr;
}

void TblAlugueisBeforePost(TdmDados& dm, db::Table& t)
{
    estado(dm).manualNestePost = insercaoManualAluguel(dm, t);
    db::Field& imovel = t.campo(A::Imovel);
    if (imovel.isNull()) {
        if (const auto n = imovelDoLivro())
            imovel.setAsFloat(*n);
    }
}

void TblC_DebitosBeforePost(TdmDados& dm, db::Table& t)
{
    if (!insercaoManualAluguel(dm, t))
        return;
    estado(dm).insercaoManual = nullptr;
    if (const auto n = imovelDoLivro())
        t.campo(D::Imovel).setAsFloat(*n);
}

// The agency-fee row of a rent typed by hand. The row, its value and the link
// are written together; the rent itself is saved already.
void comissaoDaImobiliaria(TdmDados& dm, db::Table& aluguel)
{
    db::Table& debitos = *dm.TblC_Debitos;
    const QVariant codigoAluguel = aluguel.campo(A::Codigo).value();
    const QVariant imovel = aluguel.campo(A::Imovel).value();
    const QVariant mes = aluguel.campo(A::Mes).value();
    const QVariant ano = aluguel.campo(A::Ano).value();
    const QVariant vencimento = aluguel.campo(A::Vencimento).value();
    const Currency pagar = aluguel.campo(A::Pagar).asCurrency();

    db::Transacao transacao(aluguel.banco());
    if (!debitos.append())
        return;
    debitos.campo(D::Imovel).setValue(imovel);
    debitos.campo(D::Mes).setValue(mes);
    debitos.campo(D::Ano).setValue(ano);
    debitos.campo(D::Vencimento).setValue(vencimento);
    debitos.campo(D::Descricao).setAsString(QStringLiteral("Comissão da Imobiliária"));
    debitos.campo(D::Credito).setAsBoolean(true);
    if (!debitos.post()) {
        debitos.cancel();
        return;
    }
    const QVariant codigoDebito = debitos.campo(D::Codigo).value();

    // The rent is still the current row, unless a screen's filter hid it.
    if (aluguel.campo(A::Codigo).value() != codigoAluguel && !aluguel.locate(A::Codigo, codigoAluguel))
        return;
    if (!aluguel.edit())
        return;
    aluguel.campo(A::Cod_CDebito).setValue(codigoDebito);
    if (!aluguel.post()) {
        aluguel.cancel();
        return;
    }

    // The property's share, read without touching the property screen's filter.
    const QVariant porcentagem =
        aluguel.banco().valor(QStringLiteral("SELECT porcentagem FROM imoveis WHERE codigo = ?"), {imovel});
    const double taxa = porcentagem.isValid() && !porcentagem.isNull() ? porcentagem.toDouble() : 0.0;
    if (debitos.campo(D::Codigo).value() != codigoDebito && !debitos.locate(D::Codigo, codigoDebito))
        return;
    if (!debitos.edit())
        return;
    debitos.campo(D::Valor).setAsCurrency(comissaoEmCentavos(pagar, taxa)); // booked in cents
    if (!debitos.post()) {
        debitos.cancel();
        return;
    }
    transacao.confirmar();
}

void TblAlugueisAfterPost(TdmDados& dm, db::Table& t)
{
    // Rent rows are neither committed again nor logged: only a rent typed by
    // hand on the ledger does something here.
    Estado& e = estado(dm);
    if (!std::exchange(e.manualNestePost, false))
        return;
    if (e.insercaoManual == &t)
        e.insercaoManual = nullptr;
    comissaoDaImobiliaria(dm, t);
}

} // namespace

void marcarInsercaoManualAluguel(TdmDados& dm, db::Table& tabela)
{
    if (&tabela != dm.TblAlugueis && &tabela != dm.TblC_Debitos)
        throw std::logic_error("InsercaoManualAluguel: só TblAlugueis ou TblC_Debitos");
    if (tabela.state() != db::Estado::Insercao)
        throw std::logic_error("InsercaoManualAluguel: a tabela não está inserindo");
    estado(dm).insercaoManual = &tabela;
}

bool insercaoManualAluguel(TdmDados& dm, const db::Table& tabela)
{
    return estado(dm).insercaoManual == &tabela && tabela.state() == db::Estado::Insercao;
}

void registrarRegras()
{
    using regras::Evento;
    // Table object, event, rule.
    static const regras::Linha linhas[] = {
        {"TblAlugueis", Evento::BeforeInsert, fimDaMarca},
        {"TblAlugueis", Evento::BeforePost, TblAlugueisBeforePost},
        {"TblAlugueis", Evento::AfterPost, TblAlugueisAfterPost},
        {"TblAlugueis", Evento::AfterCancel, fimDaMarca},
        {"TblC_Debitos", Evento::BeforeInsert, fimDaMarca},
        {"TblC_Debitos", Evento::BeforePost, TblC_DebitosBeforePost},
        {"TblC_Debitos", Evento::AfterCancel, fimDaMarca},
    };
    regras::registrar(QStringLiteral("alugueis"), linhas);
}

} // namespace alugueis
