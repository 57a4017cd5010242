#include "boleto/motor/banco_base.h"

#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/mensagens_banco.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/remessa.h"
#include "boleto/motor/rotinas.h"
#include "boleto/motor/titulo.h"

TBancoBase::TBancoBase(QString codigo) : m_codigo(std::move(codigo)) {}

TBancoBase::~TBancoBase() = default;

QString TBancoBase::GetNomeBanco() const
{
    throw ErroBoleto(QStringLiteral("O nome do banco %1 não está disponível").arg(m_codigo));
}

std::uint8_t TBancoBase::GetImagem() const
{
    return 0;
}

void TCampoLivre::acrescentarAlem(QStringView parte)
{
    if (!m_longo) {
        m_texto = QString(m_c, m_tamanho);
        m_longo = true;
    }
    m_texto.append(parte);
}

void TBancoBase::MontarCampoLivre(const TTitulo& titulo, TCampoLivre& campo) const
{
    // A bank with neither of the two answers: the string's default came here.
    if (campo.m_pedidoComoTexto)
        throw ErroBoleto(
            QStringLiteral("A geração de código de barras para títulos do banco %1 não está disponível").arg(m_codigo));
    campo << GetCampoLivreCodigoBarra(titulo);
}

QString TBancoBase::GetCampoLivreCodigoBarra(const TTitulo& titulo) const
{
    TCampoLivre campo;
    campo.m_pedidoComoTexto = true;
    MontarCampoLivre(titulo, campo);
    return campo.texto();
}

QString TBancoBase::CalcularDigitoNossoNumero(const TTitulo&) const
{
    throw ErroBoleto(
        QStringLiteral("O cálculo do dígito do nosso número para o banco %1 não está disponível").arg(m_codigo));
}

void TBancoBase::FormatarBoleto(TTitulo&, QString&, QString&, QString&, QString&) const {}

namespace {

// The list being handed from one LerRetorno to the other by the base class,
// so that a bank overriding neither is told so instead of going round.
thread_local const QStringList* listaRepassada = nullptr;

} // namespace

bool TBancoBase::LerRetorno(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const
{
    if (!linhas.lista())
        return LerRetorno(remessa, linhas.comoLista());
    if (linhas.lista() == listaRepassada)
        throw ErroBoleto(
            QStringLiteral("O processamento de arquivo retorno do banco %1 não está disponível").arg(m_codigo));
    return LerRetorno(remessa, *linhas.lista());
}

bool TBancoBase::LerRetorno(TRemessa& remessa, const QStringList& linhas) const
{
    const QStringList* antes = listaRepassada;
    listaRepassada = &linhas;
    struct Restaurar {
        const QStringList* antes;
        ~Restaurar() { listaRepassada = antes; }
    } restaurar{antes};
    return LerRetorno(remessa, cnab::LinhasRetorno(linhas));
}

bool TBancoBase::GerarRemessa(TRemessa&, cnab::LinhasRemessa) const
{
    throw ErroBoleto(QStringLiteral("A geração de arquivo remessa para o banco %1 não está disponível").arg(m_codigo));
}

QString TBancoBase::CodigoBancoDoTitulo(const TTitulo& titulo)
{
    return CodigoBancoFormatado(titulo.Cedente.ContaBancaria.Banco.Codigo());
}

namespace {

// True when the title's bank code, formatted as CodigoBancoFormatado does, is
// `codigo`; formatted on the stack, as it is asked for every title of a file.
bool doBanco(const TTitulo& titulo, const QString& codigo)
{
    QChar c[3];
    FormatarCampoEm(c, titulo.Cedente.ContaBancaria.Banco.Codigo(), 3, false, u'0');
    return QStringView(c, 3) == codigo;
}

} // namespace

void TBancoBase::ConferirTituloDoBanco400(const TTitulo& titulo) const
{
    if (!doBanco(titulo, m_codigo))
        throw mensagens::tituloNaoPertence400(m_codigo, GetNomeBanco());
}

void TBancoBase::ConferirTituloDoBanco240(const TTitulo& titulo) const
{
    if (!doBanco(titulo, m_codigo))
        throw mensagens::tituloNaoPertence240(titulo, m_codigo, GetNomeBanco());
}

void TBancoBase::ConferirTituloRemessa400(const TTitulo& titulo, const std::optional<QString>& codigoMovimento) const
{
    ConferirTituloDoBanco400(titulo);
    if (!codigoMovimento)
        throw mensagens::ocorrenciaInvalida(titulo);
}

bool TBancoBase::RemessaSomenteCnab400(const TRemessa& remessa) const
{
    if (remessa.LayoutArquivo == laCNAB240)
        throw mensagens::remessaSomenteCnab400(m_codigo, GetNomeBanco());
    return remessa.LayoutArquivo == laCNAB400;
}

void TBancoBase::AbrirRetornoSomenteCnab400(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const
{
    remessa.Titulos.Clear();
    if (linhas.isEmpty())
        throw mensagens::retornoVazio();
    const qsizetype tamanho = linhas.tamanho(0);
    if (tamanho == 240) {
        remessa.LayoutArquivo = laCNAB240;
        throw mensagens::retornoSomenteCnab400(m_codigo, GetNomeBanco());
    }
    if (tamanho != 400) {
        remessa.LayoutArquivo = laOutro;
        throw mensagens::tamanhoRegistroInvalido(tamanho);
    }
    remessa.LayoutArquivo = laCNAB400;
}
