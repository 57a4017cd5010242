#include "cobranca/boletos/remessa_tela.h"

#include "cobranca/boletos/layout_remessa_regras.h"
#include "cobranca/boletos/remessa_regras.h"
#include "cobranca/boletos/retorno_regras.h"
#include "cobranca/boletos/vinculo.h"
#include "cobranca/boletos/vinculo_relatorios.h"
#include "core/aberturas.h"
#include "modelo/atualiza_ambiente.h"
#include "modelo/dm.h"
#include "platform/db/erro.h"
#include "platform/ui/dialogos.h"

#include <QtCore/QSettings>

namespace boletos {

namespace {

const QString caption = QStringLiteral("Nivo Profissional");

QString erroGerar()
{
    return QStringLiteral("Erro ao gerar.  Reveja os parâmetros");
}

// What is wrong with the file number typed: said by name, so that the clerk
// knows what to type (the bank needs the file's own number, in digits).
QString recusaNumeroArquivo(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("O número do arquivo de remessa não foi informado.  Informe o número desta remessa "
                              "(somente algarismos, por exemplo 1 para a primeira) e gere de novo.");
    return QStringLiteral("O número do arquivo de remessa \"%1\" não é válido: use somente algarismos, por "
                          "exemplo 12.  Gere de novo.")
        .arg(t);
}

QString blocoConvenioConfigurado()
{
    QSettings ini(atualizacao::arquivoConfiguracao(), QSettings::IniFormat);
    return ini.value(QStringLiteral("Boletos/ConvenioBB")).toString();
}

void gerarRemessa(QWidget* pai, TdmDados& dm, const QString& nossoNumeroAtual, const QString& layout,
                  std::optional<double> conta)
{
    Dialogos& d = dialogos();
    // The layout is checked against the account's bank before any question.
    if (conta) {
        try {
            if (const auto c = lerConta(dm.banco(), *conta)) {
                const QString recusa = conferirLayout(c->bancoNumero, layout);
                if (!recusa.isEmpty()) {
                    d.erro(recusa);
                    return;
                }
            }
        } catch (const db::Erro& e) {
            d.erro(erroGerar() + QStringLiteral("\n") + e.mensagem());
            return;
        }
    }
    const auto numero = d.entrada(caption, QStringLiteral("Informe o número do arquivo"));
    if (!numero)
        return;
    const auto numeroArquivo = lerNumeroArquivo(*numero);
    if (!numeroArquivo) {
        d.erro(recusaNumeroArquivo(*numero));
        return;
    }
    const auto inicialTexto =
        d.entrada(caption, QStringLiteral("Informe o título inicial a ser gerado"), nossoNumeroAtual);
    if (!inicialTexto)
        return;
    const auto finalTexto = d.entrada(caption, QStringLiteral("Informe o título final a ser gerado"), nossoNumeroAtual);
    if (!finalTexto)
        return;
    const auto inicial = lerNossoNumero(*inicialTexto);
    const auto final = lerNossoNumero(*finalTexto);
    if (!inicial || !final) {
        d.erro(QStringLiteral("Nosso número informado é inválido.  Refaça a operação"));
        return;
    }

    const QDateTime agora = dm.agora();
    TTitulo titulo = tituloInicial();
    TitulosRemessa t;
    try {
        t = montarTitulosRemessa(dm.banco(), *inicial, *final, titulo, agora.date(), conta);
    } catch (const std::exception& e) {
        d.erro(erroGerar() + QStringLiteral("\n") + QString::fromUtf8(e.what()));
        return;
    }
    for (const BoletoDeixado& b : t.deixados)
        d.erroComDetalhes(mensagemDadosIncompativeis(),
                          QStringLiteral("Nosso número %1: %2").arg(b.nossoNumero, b.motivo));
    if (!t.recusa.isEmpty() || !t.conta) {
        d.erro(t.recusa);
        return;
    }

    const QString escolhido = d.salvarArquivo(QStringLiteral("Salvar a remessa em"),
                                              QStringLiteral("REM (*.rem);;Formato Texto (*.txt);;CRM (*.crm)"));
    if (escolhido.isEmpty()) {
        d.erro(QStringLiteral("Local inválido.  Refaça a operação"));
        return;
    }
    OpcoesRemessa o;
    o.layout = layout == u"CNAB400" ? laCNAB400 : laCNAB240;
    o.numeroArquivo = *numeroArquivo;
    o.arquivo = comExtensaoRemessa(escolhido);
    o.agora = agora;
    o.blocoConvenio001 = blocoConvenioConfigurado();
    const QString erro = gravarRemessa(t.titulos, *t.conta, o);
    if (!erro.isEmpty()) {
        d.erro(erroGerar() + QStringLiteral("\n") + erro);
        return;
    }
    if (d.simNao(QStringLiteral("Deseja imprimir o relatório de remessa?"))) {
        auto r = relatorioDeLinhas(QStringLiteral("Relatório de Remessa"), relatorioRemessa(t.titulos, o));
        r->enviar(d.destinoImpressao(QStringLiteral("Relatório de Remessa")), pai,
                  QStringLiteral("relatorio_remessa.pdf"));
    }
}

} // namespace

void comandoGerarRemessa(QWidget* pai, TdmDados& dm, const QString& nossoNumeroAtual, const QString& layout)
{
    gerarRemessa(pai, dm, nossoNumeroAtual, layout, std::nullopt);
}

void comandoGerarRemessa(QWidget* pai, TdmDados& dm, const QString& nossoNumeroAtual, const QString& layout,
                         double contaAtual)
{
    gerarRemessa(pai, dm, nossoNumeroAtual, layout, contaAtual);
}

void comandoRecepcionarRetorno(QWidget* pai, TdmDados& dm)
{
    Dialogos& d = dialogos();
    const bool comRecibos =
        d.simNao(QStringLiteral("CONSIDERAR SOMENTE PARA ALUGUÉIS.  PARA LOTES, CLICAR EM NÃO\rRealizar a impressão "
                                "dos recibos relativo ao arquivo de baixa? (Repasse ficará pendente)"));
    const QString arquivo = d.abrirArquivo(QStringLiteral("Arquivo de retorno"),
                                           QStringLiteral("RET (*.ret);;Formato Texto (*.txt);;CRT (*.crt)"));
    if (arquivo.isEmpty())
        return;

    LeituraRetorno leitura = lerRetorno(dm.banco(), arquivo);
    if (!leitura.valido) {
        d.erroComDetalhes(QStringLiteral("O arquivo de retorno não é válido"), leitura.erro);
        return;
    }
    if (leitura.semTitulos) {
        d.informacao(QStringLiteral("O banco não informou nenhum título neste arquivo de retorno."));
        return;
    }
    if (!leitura.erro.isEmpty())
        d.aviso(leitura.erro);

    ResultadoBaixa r;
    if (comRecibos) {
        ContextoRecibos c;
        c.avisar = [&d](const QString& texto) { d.informacao(texto); };
        c.imprimir = [pai](qint64 codigo, const QString& cheque) { aberturas::imprimirRecibo(pai, codigo, cheque); };
        r = baixarComRecibos(dm, leitura, c);
    } else {
        r = baixarSemRecibos(dm, leitura);
    }
    if (!r.ok && !comRecibos)
        d.erro(QStringLiteral("A baixa não foi feita: nada foi gravado.\n") + r.erro);
    else if (naoBaixados(leitura) == 0)
        d.informacao(mensagemBaixa(leitura));
    else
        d.aviso(mensagemBaixa(leitura));

    TFrmVinculo vinculo(pai);
    vinculo.definirLinhas(linhasVinculo(leitura));
    vinculo.exec();
}

} // namespace boletos
