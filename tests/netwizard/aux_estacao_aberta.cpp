// Test program: a station with the agency open, as nivo holds it — the data
// module opened on the data folder given (argument 1, the program folder as
// argument 2), its settings row read. Prints "ABERTO" and then sits idle, the
// database open, until a line "SAIR" arrives on its input (or the input ends);
// "GRAVAR <texto>" first adds a cash-book entry with that description, as a
// clerk's payment would, and prints "GRAVADO".
#include "modelo/campos.h"
#include "modelo/dm.h"
#include "platform/db/database.h"
#include "platform/db/nomes.h"
#include "platform/db/table.h"

#include <QtCore/QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    OpcoesDm o;
    o.aliasBanco = args.value(1);
    o.pastaPrograma = args.value(2);
    o.arquivosConfiguracao = configbanco::ArquivosConfiguracao{};
    TdmDados dm(o);
    if (!dm.conectado()) {
        std::printf("FALHOU %s\n", dm.erroConexao().toLocal8Bit().constData());
        std::fflush(stdout);
        return 1;
    }
    dm.TblConfiguracoes->open();
    dm.TblConfiguracoes->first();
    std::printf("ABERTO\n");
    std::fflush(stdout);
    std::string linha;
    while (std::getline(std::cin, linha)) {
        if (linha == "SAIR")
            break;
        if (linha.rfind("GRAVAR ", 0) == 0) {
            dm.banco().executar(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                                    .arg(db::identificador(QString::fromLatin1(campos::Caixa::TABELA)),
                                         db::identificador(QString::fromLatin1(campos::Caixa::Descricao))),
                                {QString::fromStdString(linha.substr(7))});
            std::printf("GRAVADO\n");
            std::fflush(stdout);
        }
    }
    return 0;
}
