#include "boleto/banks/banco748.h"

#include "boleto/banks/cnab400_comum.h"
#include "boleto/banks/comum_bancos.h"
#include "boleto/motor/cnab.h"
#include "boleto/motor/cnab_bloco.h"
#include "boleto/motor/mensagens_banco.h"
#include "boleto/motor/registro_bancos.h"
#include "boleto/motor/relogio.h"
#include "boleto/motor/remessa.h"
#include "boleto/motor/rotinas.h"

#include <array>

namespace {

using R = cnab::Campo<TTitulo>;

// The two-digit year inside the nosso número: the boleto's own date, so that
// the number stays the one the bank registered whenever the slip is printed.
int anoDoNossoNumero(const TTitulo& t)
{
    const QDate data = t.DataDocumento.isValid()       ? t.DataDocumento
                       : t.DataProcessamento.isValid() ? t.DataProcessamento
                                                       : relogio::hoje();
    return data.year() % 100;
}

QString anoNossoNumero(const TTitulo& t)
{
    return QStringLiteral("%1").arg(anoDoNossoNumero(t), 2, 10, QLatin1Char('0'));
}

// Agency (4), agency digit (2), account (5), year (2), "2" and nosso número (5).
cnab::Bloco<19> baseDigitoNossoNumero(const TTitulo& t)
{
    using namespace cnab::blocos;
    const TContaBancaria& c = t.Cedente.ContaBancaria;
    return Num<4>(c.CodigoAgencia) + Num<2>(c.DigitoAgencia) + Num<5>(c.NumeroConta) +
           Num<2>(qint64(anoDoNossoNumero(t))) + Lit("2") + Num<5>(t.NossoNumero);
}

// The return's amounts other than the document's: a text that is not a number
// (blanks included) counts as zero.
Currency valorOuZero(const cnab::Lido& v)
{
    return bancos::SoDigitos(v.bruto().trimmed()) ? v.valor() : Currency();
}

constexpr auto DetalheRetorno = cnab::leitura<400>(
    R::alfa(2, 2,
            [](TTitulo& t, const cnab::Lido& v) {
                t.Cedente.TipoInscricao = bancos::InscricaoLida(v.bruto(), u"01", u"02");
            }),
    R::alfa(4, 14, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.NumeroCPFCGC = v.aparado(); }),
    R::alfa(18, 4, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.ContaBancaria.CodigoAgencia = v.aparado(); }),
    R::alfa(22, 1, [](TTitulo& t, const cnab::Lido& v) { t.Cedente.ContaBancaria.DigitoConta = v.aparado(); }),
    // 48-56: the bank's nosso número, nine digits: year (2), byte (1),
    // sequence (5) and check digit (1). The title is the sequence, the number
    // this system issued (the year and byte are the slip's, the digit is
    // computed from them and the account); the nine digits go along for
    // settlement, which knows the account and checks the digit.
    R::alfa(48, 9,
            [](TTitulo& t, const cnab::Lido& v) {
                if (!bancos::SoDigitos(v.bruto()))
                    v.recusar(QStringLiteral("o nosso número \"%1\" não tem os nove dígitos do banco "
                                             "(ano, byte, sequência e dígito)")
                                  .arg(v.texto()));
                t.NossoNumero = bancos::SemZerosAEsquerda(v.bruto().mid(3, 5));
                t.NossoNumeroRetorno = v.bruto().toString();
            }),
    R::alfa(107, 2, [](TTitulo& t, const cnab::Lido& v) { t.Carteira = v.texto(); }),
    R::alfa(109, 2,
            [](TTitulo& t, const cnab::Lido& v) {
                t.OcorrenciaOriginal = v.texto();
                const int codigo = v.emBranco() ? -1 : int(v.inteiro());
                t.DescricaoOcorrenciaOriginal = codigo < 0 ? QString() : TBanco748::VerificaOcorrenciaOriginal(codigo);
                t.TipoOcorrencia = banco748::TipoOcorrenciaRetorno(codigo);
            }),
    R::ddmmaa(111, 6, [](TTitulo& t, const cnab::Lido& v) { t.DataOcorrencia = v.data(cnab::SeculoAno::Pivo69); }),
    R::alfa(117, 10,
            [](TTitulo& t, const cnab::Lido& v) {
                t.NumeroDocumento = v.aparado();
                t.SeuNumero = t.NumeroDocumento;
            }),
    R::centavos(153, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorDocumento = v.valor(); }),
    // The bank's fee (tarifa) at 176-188.
    R::centavos(176, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorDespesaCobranca = valorOuZero(v); }),
    R::centavos(215, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorIOF = valorOuZero(v); }),
    R::centavos(228, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorAbatimento = valorOuZero(v); }),
    R::centavos(241, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorDesconto = valorOuZero(v); }),
    R::centavos(254, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorRecebido = bancos::ValorPagoLido(t, v); }),
    R::centavos(267, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorMoraJuros = valorOuZero(v); }),
    R::centavos(280, 13, [](TTitulo& t, const cnab::Lido& v) { t.ValorOutrosCreditos = valorOuZero(v); }),
    R::alfa(319, 2,
            [](TTitulo& t, const cnab::Lido& v) {
                t.MotivoRejeicaoComando = v.texto();
                if (v.emBranco())
                    t.DescricaoMotivoRejeicaoComando.clear();
                else
                    t.DescricaoMotivoRejeicaoComando = TBanco748::VerificaMotivoRejeicaoComando(
                        bancos::SoDigitos(v.bruto().trimmed()) ? int(v.inteiro()) : 0);
            }),
    R::aaaammdd(329, 8, [](TTitulo& t, const cnab::Lido& v) { t.DataCredito = v.data(); }),
    R::alfa(347, 30, [](TTitulo& t, const cnab::Lido& v) { t.Sacado.Nome = v.texto(); }));

struct Descricao {
    int codigo;
    const char* texto;
};

constexpr std::array<Descricao, 25> Ocorrencias{{
    {2, "02-Confirmação de Entrada de Título"},
    {3, "03-Comando recusado"},
    {5, "05-Liquidado sem registro"},
    {6, "06-Liquidação Normal"},
    {7, "07-Liquidação por Conta"},
    {8, "08-Liquidação por Saldo"},
    {9, "09-Baixa de Título"},
    {10, "10-Baixa Solicitada"},
    {11, "11-Titulos em Ser"},
    {12, "12-Abatimento Concedido"},
    {13, "13-Abatimento Cancelado"},
    {14, "14-Alteração de Vencimento do Titulo"},
    {15, "15-Liquidação em Cartório"},
    {19, "19-Confirmação de recebimento de instruções para protesto"},
    {20, "20-Débito em Conta"},
    {21, "21-Alteração do Nome do Sacado"},
    {22, "22-Alteração do Endereço do Sacado"},
    {23, "23-Indicação de encaminhamento a cartório"},
    {24, "24-Sustar Protesto"},
    {25, "25-Dispensar Juros"},
    {28, "28-Tarifa"},
    {72, "72-Alteração de tipo de cobrança"},
    {96, "96-Despesas de Protesto"},
    {97, "97-Despesas de Sustação de Protesto"},
    {98, "98-Débito de Custas Antecipadas"},
}};

constexpr std::array<Descricao, 73> Motivos{{
    {0, "00-"},
    {1, "01-Identificação inválida"},
    {2, "02-Variação da carteira inválida"},
    {3, "03-Valor dos juros por um dia inválido"},
    {4, "04-Valor do desconto inválido"},
    {5, "05-Espécie de título inválida para carteira"},
    {6, "06-Espécie de valor variável inválida"},
    {7, "07-Prefixo da agência usuária inválido"},
    {8, "08-Valor do título/apólice inválido"},
    {9, "09-Data de vencimento inválida"},
    {10, "10-Fora do prazo"},
    {11, "11-Inexistência de margem para desconto"},
    {12, "12-O banco não tem agência na praça do sacado"},
    {13, "13-Razões cadastrais"},
    {14, "14-Sacado interligado com o sacador"},
    {15, "15-Título sacado contra órgão do poder público"},
    {16, "16-Título preenchido de forma irregular"},
    {17, "17-Título rasurado"},
    {18, "18-Endereço do sacado não localizado ou incompleto"},
    {19, "19-Código do cedente inválido"},
    {20, "20-Nome/endereço do cliente não informado"},
    {21, "21-Carteira inválida"},
    {22, "22Quantidade de valor variável inválida"},
    {23, "23-Faixa de nosso número excedida"},
    {24, "24-Valor do abatimento inválido"},
    {25, "25-Novo número do título dado pelo cedente inválido"},
    {26, "26-Valor do IOF de seguro inválido"},
    {27, "27-Nome do sacado/cedente inválido"},
    {28, "28-Data do novo vencimento inválida"},
    {29, "29-Endereço não informado"},
    {30, "30-Registro de título já liquidado"},
    {31, "31-Número do borderô inválido"},
    {32, "32-Nome da pessoa autorizada inválido"},
    {33, "33-Nosso número já existente"},
    {34, "34-Número da prestação do contrato inválido"},
    {35, "35-Percentual de desconto inválido"},
    {36, "36-Dias para fichamento de protesto inválido"},
    {37, "37-Data de emissão do título inválida"},
    {38, "38-Data do vencimento anterior à data da emissão do título"},
    {39, "39-Comando de alteração indevido para a carteira"},
    {40, "40-Tipo de moeda inválido"},
    {41, "41-Abatimento não permitido"},
    {42, "42-CEP do sacado inválido ou incompatível com a UF"},
    {43, "43-Código de unidade variável incompatível com a data de emissão do título"},
    {44, "44-Dados para débito ao sacado inválidos"},
    {45, "45-Carteira/variação encerrada"},
    {46, "46-Convênio encerrado"},
    {47, "47-Título tem valor diverso do informado"},
    {48, "48-Motivo de baixa inválido para a carteira"},
    {49, "49-Abatimento a cancelar não consta do título"},
    {50, "50-Comando incompatível com a carteira"},
    {51, "51-Código do convenente inválido"},
    {52, "52-Abatimento igual ou maior que o valor do título"},
    {53, "53-Título já se encontra na situação pretendida"},
    {54, "54-Título fora do prazo admitido para a conta 1"},
    {55, "55-Novo vencimento fora dos limites da carteira"},
    {56, "56-Título não pertence ao convenente"},
    {57, "57-Variação incompatível com a carteira"},
    {58, "58-Impossível a transferência para a carteira indicada"},
    {59, "59-Título vencido em transferência para a carteira 51"},
    {60, "60-Título com prazo superior a 179 dias em variação única para carteira 51"},
    {61, "61-Título já foi fichado para protesto"},
    {62, "62-Alteração da situação de débito inválida para o código de responsabilidade"},
    {63, "63-DV do nosso número inválido"},
    {64, "64-Título não passível de débito/baixa - situação anormal"},
    {65, "65-Título com ordem de não protestar - não pode ser encaminhado a cartório"},
    {66, "66-Título/carne rejeitado"},
    {80, "80-Nosso número inválido"},
    {81, "81-Data para concessão do desconto inválida"},
    {82, "82-CEP do sacado inválido"},
    {83, "83-Carteira/variação não localizada no cedente"},
    {84, "84-Título não localizado na existencia"},
    {99, "99-Outros motivos"},
}};

template <std::size_t N>
QString procurar(const std::array<Descricao, N>& tabela, int codigo)
{
    for (const Descricao& d : tabela)
        if (d.codigo == codigo)
            return QString::fromUtf8(d.texto);
    return QString();
}

} // namespace

QString TBanco748::GetNomeBanco() const
{
    return QStringLiteral("BANSICREDI");
}

std::uint8_t TBanco748::GetImagem() const
{
    return 19;
}

// The nosso número's check digit (0 to 9), for the slip's text and the
// barcode alike.
char16_t TBanco748::digitoNossoNumero(const TTitulo& titulo) const
{
    // The sequence has five digits in the nosso número, the barcode and the slip.
    bancos::ConferirNossoNumeroNoBoleto(titulo, 5, Codigo(), GetNomeBanco());
    return char16_t(u'0' + Modulo11Numero(baseDigitoNossoNumero(titulo).vista(), 9));
}

QString TBanco748::CalcularDigitoNossoNumero(const TTitulo& titulo) const
{
    return QString(QChar(digitoNossoNumero(titulo)));
}

QString TBanco748::NossoNumeroDoBanco(const TTitulo& titulo)
{
    static const TBanco748 banco;
    return anoNossoNumero(titulo) + u'2' + CampoN(titulo.NossoNumero, 5) + banco.CalcularDigitoNossoNumero(titulo);
}

QString TBanco748::DigitoCampoLivre(QStringView campo)
{
    return QString(QChar(digitoCampoLivre(campo)));
}

char16_t TBanco748::digitoCampoLivre(QStringView campo)
{
    return char16_t(u'0' + Modulo11Numero(campo, 9));
}

void TBanco748::MontarCampoLivre(const TTitulo& titulo, TCampoLivre& campoLivre) const
{
    const TContaBancaria& c = titulo.Cedente.ContaBancaria;
    // "1": a registered title (the banks register every title; a title without
    // registration is no longer accepted), then "1", the simple wallet.
    // Built on the stack, both digits as characters (no string for either).
    using namespace cnab::blocos;
    const cnab::Bloco<1> digito = Caractere(QChar(digitoNossoNumero(titulo)));
    const cnab::Bloco<24> campo = Lit("11") + Num<2>(qint64(anoDoNossoNumero(titulo))) + Lit("2") +
                                  Num<5>(titulo.NossoNumero) + digito + Num<4>(c.CodigoAgencia) +
                                  Num<2>(c.DigitoAgencia) + Num<5>(c.NumeroConta) + Lit("10");
    campoLivre << campo.vista() << QChar(digitoCampoLivre(campo.vista()));
}

void TBanco748::FormatarBoleto(TTitulo& titulo, QString& agenciaCodigoCedente, QString& nossoNumero, QString& carteira,
                               QString&) const
{
    const TContaBancaria& c = titulo.Cedente.ContaBancaria;
    agenciaCodigoCedente =
        CampoN(c.CodigoAgencia, 4) + u'.' + CampoN(c.DigitoAgencia, 2) + u'/' + CampoN(titulo.Cedente.CodigoCedente, 5);
    nossoNumero = anoNossoNumero(titulo) + QStringLiteral("/2") + CampoN(titulo.NossoNumero, 5) + u'-' +
                  CalcularDigitoNossoNumero(titulo);
    carteira = FormatarCampo(titulo.Carteira, 3, false, u' ');
}

bool TBanco748::GerarRemessa(TRemessa& remessa, cnab::LinhasRemessa linhas) const
{
    if (!RemessaSomenteCnab400(remessa))
        return false;
    m_cnab400.GerarRemessaCNAB400(remessa, linhas);
    return true;
}

bool TBanco748::LerRetorno(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const
{
    AbrirRetornoSomenteCnab400(remessa, linhas);
    LerRetornoCNAB400(remessa, linhas);
    return true;
}

// Reached through LerRetorno, which has checked the lines' size.
void TBanco748::LerRetornoCNAB400(TRemessa& remessa, const cnab::LinhasRetorno& linhas) const
{
    const cnab::Linha cabecalho(linhas, 0);
    bancos::ConferirCabecalhoRetorno400(remessa, cabecalho, *this, QStringLiteral(" com layout CNAB400"));

    const TTitulo base = bancos::TituloBaseRetorno400(cabecalho, Codigo());
    // The file date fills 95-102 (YYYYMMDD), the bank leaves 103-110 blank
    // and numbers the file at 111-117. Neither settles anything: a field that
    // does not read leaves the file undated or unnumbered, never refused.
    remessa.DataArquivo = bancos::DataCabecalho400(cabecalho, 95, cnab::Formato::AAAAMMDD);
    remessa.NumeroArquivo = bancos::NumeroCabecalho400(cabecalho, 111, 7);

    bancos::PercorrerDetalhes400(linhas, [&](const cnab::Linha& linha) {
        cnab::Ler(DetalheRetorno, linha, remessa.Titulos.AdicionarCopia(base));
    });
}

QString TBanco748::VerificaOcorrenciaOriginal(int codigo)
{
    return procurar(Ocorrencias, codigo);
}

QString TBanco748::VerificaMotivoRejeicaoComando(int codigo)
{
    return procurar(Motivos, codigo);
}

NIVO_REGISTRAR_BANCO(748, TBanco748)
