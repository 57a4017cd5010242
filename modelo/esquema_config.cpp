// Tables of settings, users and module levels, the action log, the installed
// update marker and the small auxiliary tables.
#include "modelo/esquema_montagem.h"

namespace esquema::detalhe {

using namespace montagem;

namespace {

// Wide enough for the protected password form (an Argon2id hash in its standard
// text form is about 100 characters); older installations held 8 characters.
constexpr int kLarguraSenha = 255;

db::DefTabela configuracoes()
{
    return tabela(QStringLiteral("TblConfiguracoes"), QStringLiteral("Configuracoes"),
                  {
                      logico("Atendimento"),
                      texto("B_CodigoCedente", 15),
                      texto("B_CodigoAgencia", 15),
                      texto("B_DigitoAgencia", 5),
                      texto("B_NumeroConta", 15),
                      texto("B_DigitoConta", 5),
                      texto("B_NomeCliente", 30),
                      texto("B_DigitoCodigoCedente", 5),
                      texto("B_CNPJ", 30),
                      texto("B_Convenio", 10),
                      memo("B_Instrucoes", 2),
                      texto("B_NossoNumero", 25),
                      texto("B_Carteira", 5),
                      real("Juros"),
                      real("Multa"),
                      real("Multa_dias"),
                      memo("Instrucoes", 2),
                      real("Multa_diaria"),
                      texto("Fonte", 80),
                      texto("Fonte_tam", 2),
                      real("Diaria_maximo"),
                      logico("Diraroduzu"),
                      logico("Atualizacao"),
                      texto("Backup_user", 200),
                      texto("Backup_senha", 200),
                      inteiro("Backup_local"),
                      hora("Backup_horario", kHora),
                      texto("Backup_diretorio", 254),
                      logico("AluguelAdiantado", kSimNao),
                      memo("InstrucoesCarta", 10),
                  },
                  {});
}

db::DefTabela dados()
{
    return tabela(QStringLiteral("TblDados"), QStringLiteral("Dados"),
                  {
                      autoInc("Codigo"),
                      texto("Nome", 80),
                      texto("Endereco", 80),
                      texto("Bairro", 40),
                      texto("Cep", 12, kCep),
                      texto("Cidade", 40),
                      texto("UF", 2),
                      texto("Telefone", 14, kFone8),
                      texto("Fax", 14, kFone8),
                      texto("Site", 80),
                      texto("Email", 80),
                      texto("Cnpj", 30, kCnpj),
                      texto("Ie", 30),
                      texto("Logotipo", 255),
                      texto("Creci", 20),
                      texto("Representante", 80),
                      texto("Nacionalidade", 30),
                      texto("Profissao", 30),
                  });
}

db::DefTabela security()
{
    return tabela(QStringLiteral("TblSeguranca"), QStringLiteral("Security"),
                  {
                      autoInc("Codigo"),
                      texto("Senha", kLarguraSenha),
                      real("Nivel"),
                      logico("Leitura", kSimNao),
                      texto("Usuario", 20),
                      logico("Impressao", kSimNao),
                      logico("Exclusivo", kSimNao),
                  });
}

db::DefTabela nivel()
{
    auto t = tabela(QStringLiteral("TblAcesso"), QStringLiteral("Nivel"),
                    {
                        autoInc("Codigo"),
                        texto("Modulo", 200),
                        real("Nivel"),
                    });
    ordenarPor(t, indice("IdxModulo", {"Modulo"}, true));
    return t;
}

db::DefTabela log()
{
    auto t = tabela(QStringLiteral("TblLog"), QStringLiteral("log"),
                    {
                        autoInc("Codigo"),
                        texto("Usuario", 255),
                        data("Data"),
                        hora("Hora"),
                        texto("Tabela", 255),
                        texto("Operacao", 255),
                        texto("Referencia", 255),
                        texto("Campo1", 255),
                        texto("Campo2", 255),
                    });
    // The start-up purge and the log viewer select by date.
    indiceDesempenho(t, QStringLiteral("PorData"), {"Data"});
    return t;
}

db::DefTabela atualiza()
{
    return tabela(QStringLiteral("TblAtualiza"), QStringLiteral("Atualiza"),
                  {
                      data("Data"),
                  },
                  {});
}

db::DefTabela net()
{
    return tabela(QStringLiteral("TblRede"), QStringLiteral("net"),
                  {
                      real("Rede"),
                      data("Data"),
                  },
                  {});
}

db::DefTabela ajuda()
{
    return tabela(QStringLiteral("TblAjuda"), QStringLiteral("Ajuda"),
                  {
                      texto("Modulo", 60),
                      texto("Funcao", 60),
                      texto("Descricao", 254),
                      autoInc("Codigo"),
                  });
}

db::DefTabela cfgEmail()
{
    return tabela(QStringLiteral("TblCfgEmail"), QStringLiteral("CfgEmail"),
                  {
                      autoInc("Codigo"),
                      texto("Smtp", 255),
                      inteiro("Porta"),
                      texto("Usuario", 255),
                      texto("Senha", 255),
                      memo("Mensagem", 2),
                      // Off (or null, as in older databases): TLS is required.
                      logico("PermitirSemCriptografia"),
                  });
}

db::DefTabela relatorios()
{
    return tabela(QStringLiteral("TblRelatorios"), QStringLiteral("Relatorios"),
                  {
                      autoInc("Codigo"),
                      texto("Nome", 255),
                      memo("Sql", 5),
                      texto("Condicao1", 255),
                      texto("Condicao2", 255),
                      texto("Condicao3", 255),
                      texto("Condicao4", 255),
                      texto("Ordenacao", 255),
                  });
}

db::DefTabela backup()
{
    // The backup utility's own settings, one row. Besides the user, password,
    // destination, time and chosen folder: whether the daily schedule is on
    // (so that it survives a restart), the day of the last scheduled backup
    // (so that a day is neither skipped nor done twice), whether an upload
    // without TLS is allowed, and the address of the signed file that names
    // the upload server.
    return tabela(QStringLiteral("TblBackup"), QStringLiteral("backup"),
                  {
                      texto("Backup_user", 200),
                      texto("Backup_senha", 200),
                      inteiro("Backup_local"),
                      hora("Backup_horario", kHora),
                      texto("Backup_diretorio", 254),
                      logico("Backup_agendado"),
                      data("Backup_ultimo"),
                      logico("Backup_ftp_aberto"),
                      texto("Backup_servidor", 254),
                  },
                  {});
}

db::DefTabela municipios()
{
    return tabela(QStringLiteral("TblMunicipios"), QStringLiteral("municipios"),
                  {
                      texto("Municipio", 255),
                      texto("Cod_municipio", 255),
                      // The state, from the official list: names repeat across states.
                      texto("Uf", 2),
                  },
                  {});
}

// The IBGE's municipalities with their seven-digit codes (reference data of
// the SPED export, installed from the list the program ships).
db::DefTabela municipiosIbge()
{
    auto t = tabela(QStringLiteral("TblMunicipiosIbge"), QStringLiteral("Municipios_ibge"),
                    {
                        texto("Municipio", 255),
                        texto("CodMun", 7),
                    },
                    {});
    indiceDesempenho(t, QStringLiteral("PorMunicipio"), {"Municipio"});
    return t;
}

} // namespace

void tabelasConfiguracaoUsuarios(QList<db::DefTabela>& l)
{
    l << configuracoes() << dados() << security() << nivel() << log() << atualiza() << net() << ajuda() << cfgEmail()
      << relatorios() << municipios() << backup() << municipiosIbge();
}

} // namespace esquema::detalhe
