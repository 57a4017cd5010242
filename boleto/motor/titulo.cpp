#include "boleto/motor/titulo.h"

#include "boleto/motor/banco_base.h"
#include "boleto/motor/carteira.h"
#include "boleto/motor/codigo_barras.h"
#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/rotinas.h"

namespace {

// The bank class of a title's beneficiary; `faltando` is the message when there
// is none. The title keeps its bank code already formatted (three characters,
// or empty for "000"), so it is looked up as it stands, without a string per
// title.
const TBancoBase& bancoDoTitulo(const TTitulo& titulo, const char* faltando)
{
    const QString& codigo = titulo.Cedente.ContaBancaria.Banco.Codigo();
    const TBancoBase* banco = ProcurarBanco(codigo.isEmpty() ? QStringView(u"000") : QStringView(codigo));
    if (!banco)
        throw ErroBoleto(QString::fromUtf8(faltando).arg(CodigoBancoFormatado(codigo)));
    return *banco;
}

} // namespace

void TBanco::setCodigo(QStringView codigo)
{
    QString c = CodigoBancoFormatado(codigo);
    if (c == u"000")
        c.clear();
    if (c != m_codigo)
        m_codigo = std::move(c);
}

QString TBanco::Digito() const
{
    if (m_codigo.isEmpty())
        return {};
    if (m_codigo == u"748")
        return QStringLiteral("X");
    return Modulo11(m_codigo, 9, false);
}

QString TBanco::Nome() const
{
    const QString codigo = CodigoBancoFormatado(m_codigo);
    const TBancoBase* banco = ProcurarBanco(codigo);
    if (!banco)
        throw ErroBoleto(QStringLiteral("O banco %1 não está disponível").arg(codigo));
    const QString nome = banco->GetNomeBanco();
    m_imagem = banco->GetImagem();
    return nome;
}

QString TTitulo::LocalPagamentoPadrao()
{
    return QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
}

TTitulo::TTitulo() : LocalPagamento(LocalPagamentoPadrao()) {}

void TTitulo::CopiarDe(const TTitulo& outro)
{
    if (this == &outro)
        return;
    const TBoletoLayout layout = BoletoLayout;
    *this = outro;
    BoletoLayout = layout;
}

// The digit, the barcode and the slip are made of a carteira the bank reads
// one way only (carteira.h): a text its rule cannot read refuses them before
// any of it is read.
QString TTitulo::DigitoNossoNumero() const
{
    const TBancoBase& banco = bancoDoTitulo(*this, "Os boletos para o banco %1 não estão disponíveis");
    (void)CarteiraDoTitulo(*this, banco);
    return banco.CalcularDigitoNossoNumero(*this);
}

TCodigoBarras TTitulo::MontarCodigoBarras() const
{
    const TBancoBase& banco = bancoDoTitulo(*this, "Os boletos para o banco %1 não estão disponíveis");
    (void)CarteiraDoTitulo(*this, banco);
    // The free field is written on the stack and read from there.
    TCampoLivre campoLivre;
    banco.MontarCampoLivre(*this, campoLivre);
    return ::MontarCodigoBarras(banco.Codigo(), DataVencimento, ValorDocumento, campoLivre.vista());
}
