// One station of an office for the two-station tests (estacoes.h): its own
// data module on the test's database, ready, then the operation as soon as
// the signal file appears; the outcome as "RESULTADO chave=valor" lines.
//   estacao_cobranca <program folder> <operation> <file or month> <account> <signal file>
#include "cobranca/boletos/boletos_regras.h"
#include "cobranca/boletos/emissao_regras.h"
#include "cobranca/boletos/retorno_regras.h"
#include "modelo/dm.h"
#include "modelo/sessao.h"
#include "platform/os/segredos.h"
#include "tests/cobranca/boletos/cobranca/regras/estacoes.h"
#include "tests/support/modulos_teste.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QThread>
#include <cstdio>

namespace {

void dizer(const QString& l)
{
    std::printf("%s\n", l.toUtf8().constData());
    std::fflush(stdout);
}

void resultado(const char* chave, qint64 valor)
{
    dizer(QStringLiteral("RESULTADO %1=%2").arg(QString::fromLatin1(chave)).arg(valor));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 6) {
        dizer(QStringLiteral("uso: estacao_cobranca pasta operação arquivo conta sinal"));
        return 2;
    }
    const QDir pasta(a[1]);
    const QString operacao = a[2], arquivo = a[3], sinal = a[5];
    const int conta = a[4].toInt();

    nivotest::registrarRegrasDosModulos();
    segredos::definirCaminhoChave(pasta.filePath(QStringLiteral("chave/chave-segredos")));
    sessao::entrar({0, QStringLiteral("ana"), 10, false});
    OpcoesDm o;
    o.pastaPrograma = pasta.path();
    o.aliasBanco = QStringLiteral("Escritorio");
    o.arquivosConfiguracao =
        configbanco::ArquivosConfiguracao{pasta.filePath(QStringLiteral("config-usuario/motor.ini")),
                                          pasta.filePath(QStringLiteral("config-sistema/motor.ini"))};
    TdmDados dm(o);
    if (!dm.conectado()) {
        dizer(QStringLiteral("sem conexão: ") + dm.erroConexao());
        return 3;
    }
    if (!dm.abrirTabelas().isEmpty()) {
        dizer(QStringLiteral("tabelas não abertas"));
        return 3;
    }
    dm.definirRelogio([] { return QDateTime(QDate(2025, 6, 30), QTime(14, 30)); });
    boletoteste::DialogosAutomaticos dialogos;

    dizer(QStringLiteral("PRONTO"));
    QElapsedTimer t;
    t.start();
    while (!QFileInfo::exists(sinal)) {
        if (t.elapsed() > 60000)
            return 4;
        QThread::usleep(500);
    }

    if (operacao == u"boletoPago") {
        dialogos.sim = {QStringLiteral("Confirma o pagamento do boleto"),
                        QStringLiteral("Deseja lançar o valor no caixa")};
        const boletos::ResultadoPagamento r = boletos::pagarBoleto(dm, arquivo.toLongLong(), conta);
        resultado("pago", r.pago ? 1 : 0);
        resultado("lancado", r.lancado ? 1 : 0);
        resultado("jaPagoAviso", dialogos.textos.contains(QStringLiteral("Boleto já pago")) ? 1 : 0);
        return 0;
    }
    if (operacao == u"emitir") {
        const QDate inicio = QDate::fromString(arquivo + QStringLiteral("-01"), Qt::ISODate);
        const boletos::ResultadoEmissao r =
            boletos::emitirBoletosAlugueis(dm, conta, inicio, inicio.addMonths(1).addDays(-1));
        resultado("emitidos", r.boletos.size());
        resultado("outraEstacao", r.outraEstacao);
        resultado("jaEmitidos", r.jaEmitidos);
        resultado("naoEmitidos", r.naoEmitidos.size());
        if (!r.ok())
            dizer(QStringLiteral("erro: ") + r.erro);
        return 0;
    }
    boletos::LeituraRetorno leitura = boletos::lerRetorno(dm.banco(), arquivo);
    if (!leitura.valido)
        return 5;
    const boletos::ResultadoBaixa r =
        operacao == u"comRecibos" ? boletos::baixarComRecibos(dm, leitura, {}) : boletos::baixarSemRecibos(dm, leitura);
    int jaBaixados = 0;
    for (const boletos::TituloRetorno& ti : leitura.titulos)
        if (ti.desfecho == boletos::Desfecho::JaBaixado)
            ++jaBaixados;
    resultado("baixados", r.baixados);
    resultado("jaBaixados", jaBaixados);
    resultado("ok", r.ok ? 1 : 0);
    return 0;
}
