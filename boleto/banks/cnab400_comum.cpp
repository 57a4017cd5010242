#include "boleto/banks/cnab400_comum.h"

#include "boleto/banks/cabecalho_retorno400.h"

#include "boleto/motor/erro_boleto.h"
#include "boleto/motor/titulo.h"

namespace bancos {

void ConferirCabecalhoRetorno400(const TRemessa& remessa, const cnab::Linha& header, const TBancoBase& banco,
                                 const QString& complemento)
{
    if (!EhCabecalhoRetornoCobranca400(header.texto()))
        throw mensagens::naoEhArquivoRetorno(remessa.NomeArquivo, complemento);
    if (header.trecho(77, 3) != banco.Codigo())
        throw mensagens::naoEhRetornoDoBanco(banco.Codigo(), banco.GetNomeBanco());
}

int NumeroCabecalho400(const cnab::Linha& header, int inicio, int largura)
{
    const QStringView t = header.trecho(inicio, largura).trimmed();
    if (t.isEmpty() || t.size() > 9 || !SoDigitos(t))
        return 0;
    return t.toInt();
}

QDateTime DataCabecalho400(const cnab::Linha& header, int inicio, cnab::Formato formato)
{
    const int largura = formato == cnab::Formato::AAAAMMDD ? 8 : 6;
    if (!SoDigitos(header.trecho(inicio, largura)))
        return {};
    try {
        const QDate d = header.campo(inicio, largura, formato).data();
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    } catch (const ErroLeituraRetorno&) {
        return {};
    }
}

TTitulo TituloBaseRetorno400(const cnab::Linha& header, const QString& codigo)
{
    TTitulo base;
    base.Cedente.ContaBancaria.Banco.setCodigo(codigo);
    base.Cedente.Nome = header.campo(47, 30).aparado();
    return base;
}

int CodigoLido(const cnab::Lido& v)
{
    return v.emBranco() ? -1 : int(v.inteiro());
}

void ConferirCodigosDoisDigitos(const cnab::Linha& linha, int inicio, int largura)
{
    for (int p = inicio; p < inicio + largura; p += 2) {
        const cnab::Lido par = linha.campo(p, 2, cnab::Formato::N);
        if (!par.emBranco())
            par.inteiro();
    }
}

void PercorrerDetalhes400(const cnab::LinhasRetorno& linhas, const std::function<void(const cnab::Linha&)>& f)
{
    for (qsizetype i = 1; i + 1 < linhas.size(); ++i) {
        const cnab::Linha linha(linhas, i);
        if (linha.em(1) == u'1')
            f(linha);
    }
}

} // namespace bancos
