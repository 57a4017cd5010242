#include "rentals/imoveis/imoveis_regras.h"
#include "modelo/log_erros.h"

#include "modelo/campos.h"
#include "modelo/dm_banco.h"
#include "modelo/esquema.h"
#include "platform/db/database.h"
#include "platform/db/erro.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/db/transacao.h"
#include "platform/ui/dialogos.h"

#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QUrlQuery>
#include <cmath>

namespace imoveis {

namespace I = campos::Imoveis;

namespace {

bool vazio(const db::Field& f)
{
    return f.isNull() || f.asString().trimmed().isEmpty();
}

QString numero(double v)
{
    QLocale br(QLocale::Portuguese, QLocale::Brazil);
    br.setNumberOptions(QLocale::OmitGroupSeparator);
    return br.toString(v, 'g', 15);
}

} // namespace

QStringList camposChaveFaltando(const TextosChave& t, bool valorVazio, bool vendaVazio)
{
    QStringList faltando;
    const std::pair<const QString*, const char*> chaves[] = {{&t.status, "Status"},
                                                             {&t.tipo, "Tipo"},
                                                             {&t.modalidade, "Modalidade"},
                                                             {&t.categoria, "Categoria"},
                                                             {&t.corretor, "Corretor"}};
    for (const auto& [texto, nome] : chaves)
        if (texto->trimmed().isEmpty())
            faltando << QString::fromUtf8(nome);
    if (valorVazio && vendaVazio)
        faltando << QStringLiteral("Valor ou Valor de venda");
    return faltando;
}

bool faltamCamposChave(const TextosChave& t, bool valorVazio, bool vendaVazio)
{
    return !camposChaveFaltando(t, valorVazio, vendaVazio).isEmpty();
}

namespace {

// Each key field's list: its table and where the clerk creates its entries.
struct ListaChave {
    const char* campo;
    const char* tabela;
    const char* onde;
};
constexpr ListaChave ListasChave[] = {
    {"Status", "status", "no quadro \"Status do Imóvel\" da janela Configurações (Ferramentas > Configurações)"},
    {"Tipo", "classificacao", "no quadro \"Tipo do Imóvel\" da janela Configurações (Ferramentas > Configurações)"},
    {"Modalidade", "modalidade",
     "no quadro \"Modalidade do Imóvel\" da janela Configurações (Ferramentas > Configurações)"},
    {"Categoria", "tipo",
     "no quadro \"Categoria do Imóvel\" da janela Configurações (Ferramentas > Configurações)"},
    {"Corretor", "corretores", "pelo botão \"Corretores\" da janela Configurações (Ferramentas > Configurações)"},
};

} // namespace

QString mensagemCamposChave(const QStringList& faltando, const QStringList& listasVazias)
{
    QString lista = faltando.value(0);
    for (int i = 1; i < faltando.size(); ++i)
        lista += (i + 1 == faltando.size() ? QStringLiteral(" e ") : QStringLiteral(", ")) + faltando[i];
    QString m = QStringLiteral("Nem todos os campos chave foram preenchidos [%1]").arg(lista);
    m += QStringLiteral("\n\nO imóvel não foi gravado: preencha esses campos e salve novamente.");
    QStringList onde;
    for (const ListaChave& l : ListasChave)
        if (faltando.contains(QString::fromUtf8(l.campo)) && listasVazias.contains(QString::fromUtf8(l.campo)))
            onde << QStringLiteral("- %1: cadastre as opções %2.").arg(QString::fromUtf8(l.campo),
                                                                        QString::fromUtf8(l.onde));
    if (!onde.isEmpty())
        m += QStringLiteral("\n\nAinda não há opções cadastradas para:\n") + onde.join(QLatin1Char('\n'));
    return m;
}

QStringList listasVaziasDe(db::Database& banco, const QStringList& faltando)
{
    QStringList vazias;
    for (const ListaChave& l : ListasChave) {
        const QString campo = QString::fromUtf8(l.campo);
        if (!faltando.contains(campo))
            continue;
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(l.tabela));
        if (banco.valor(sql).toLongLong() == 0)
            vazias << campo;
    }
    return vazias;
}

QStringList janelasDasListas(const QStringList& listasVazias)
{
    QStringList r;
    for (const char* l : {"Status", "Tipo", "Modalidade", "Categoria"})
        if (listasVazias.contains(QString::fromUtf8(l))) {
            r << QStringLiteral("Configurações");
            break;
        }
    if (listasVazias.contains(QStringLiteral("Corretor")))
        r << QStringLiteral("Corretores");
    return r;
}

Currency comissaoVenda(Currency valorVenda, double percentual)
{
    return valorVenda.vezes(static_cast<long double>(percentual) / 100.0L);
}

ResultadoSalvar salvar(db::Table& t, db::Table& comissao, const OpcoesSalvar& opcoes)
{
    Dialogos& dlg = dialogos();
    db::Database& banco = t.banco();
    db::Field& codigo = t.campo(I::Codigo);
    const bool tomarCodigo = vazio(codigo);

    // A key field missing refuses the save: nothing is written, the record
    // stays as typed (in insert or edit) for the clerk to complete.
    const QStringList faltando =
        camposChaveFaltando(opcoes.textos, t.campo(I::Valor).isNull(), t.campo(I::Valor_venda).isNull());
    if (!faltando.isEmpty()) {
        QStringList vazias;
        try {
            vazias = listasVaziasDe(banco, faltando);
        } catch (const db::Erro& e) {
            logerros::registrarErro(e.textoCompleto());
        }
        dlg.informacao(mensagemCamposChave(faltando, vazias));
        return ResultadoSalvar::Recusado;
    }

    // The same address, owner and district under another code.
    try {
        QString sql = QStringLiteral("SELECT COUNT(*) FROM imoveis WHERE endereco = ? AND proprietario = ? AND "
                                     "bairro = ?");
        QVariantList valores{t.campo(I::Endereco).asString(), t.campo(I::Proprietario).asFloat(),
                             t.campo(I::Bairro).asString()};
        if (!tomarCodigo) {
            sql += QStringLiteral(" AND codigo <> ?");
            valores << codigo.asFloat();
        }
        if (!t.campo(I::Proprietario).isNull() && banco.valor(sql, valores).toLongLong() > 0 &&
            !dlg.simNao(PerguntaDuplicado))
            return ResultadoSalvar::Desistiu;
    } catch (const db::Erro& e) {
        // The screen carries on as it was; the failure goes to the error log.
        logerros::registrarErro(e.textoCompleto());
    }

    bool lancarComissao = false;
    if (opcoes.textos.status == QStringLiteral("Vendido"))
        lancarComissao = dlg.simNao(PerguntaComissao);

    try {
        db::Transacao transacao(banco);
        if (tomarCodigo) {
            const double novo = dmbanco::proximoCodigo(banco, QString::fromLatin1(I::TABELA));
            if (novo <= 0) {
                dlg.informacao(MsgCodigoInvalido);
                return ResultadoSalvar::Recusado;
            }
            codigo.setAsFloat(novo);
        }
        if (t.campo(I::Cadastro).isNull())
            t.campo(I::Cadastro).setAsDate(opcoes.hoje);
        t.campo(I::Alterado).setAsDate(opcoes.hoje);
        if (!t.post()) {
            if (tomarCodigo && t.state() != db::Estado::Navegacao)
                codigo.clear();
            return ResultadoSalvar::Recusado;
        }
        if (lancarComissao) {
            namespace Cm = campos::Comissao;
            if (!comissao.active())
                comissao.open();
            comissao.append();
            comissao.campo(Cm::Imovel).setAsFloat(t.campo(I::Codigo).asFloat());
            comissao.campo(Cm::Valor).setAsCurrency(
                comissaoVenda(t.campo(I::Valor_venda).asCurrency(), opcoes.percentualComissao));
            comissao.campo(Cm::Finalizado).setAsBoolean(false);
            comissao.campo(Cm::Data).setAsDate(opcoes.hoje);
            comissao.campo(Cm::Corretor).setAsString(opcoes.textos.corretor, db::Excesso::Cortar);
            if (!comissao.post()) {
                comissao.cancel();
                t.refresh();
                return ResultadoSalvar::Recusado;
            }
        }
        transacao.confirmar();
    } catch (const db::Erro& e) {
        if (tomarCodigo && t.state() != db::Estado::Navegacao)
            codigo.clear();
        if (comissao.active() && comissao.state() != db::Estado::Navegacao)
            comissao.cancel();
        dlg.erro(QStringLiteral("Erro.  Possíveis causas:\n-Código pertencente a outro imóvel\n-Não houve "
                                "alterações neste imóvel\n-Botão salvar pressionado por 2 vezes consecutivas\n\n") +
                 e.mensagem());
        return ResultadoSalvar::Recusado;
    }
    return ResultadoSalvar::Salvo;
}

QStringList referenciasDoImovel(db::Database& banco, double codigo)
{
    struct Filha {
        const char* tabela;
        const char* nome;
    };
    static const Filha filhas[] = {{"alugueis", "aluguel(is)"},
                                   {"c_debitos", "lançamento(s) da imobiliária"},
                                   {"financiamento", "parcela(s) de financiamento"},
                                   {"comissao", "comissão(ões)"}};
    QStringList l;
    for (const Filha& f : filhas) {
        const qint64 n =
            banco
                .valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE imovel = ?").arg(QLatin1String(f.tabela)),
                       {codigo})
                .toLongLong();
        if (n > 0)
            l << QStringLiteral("%1 %2").arg(n).arg(QString::fromUtf8(f.nome));
    }
    return l;
}

ResultadoExcluir excluir(db::Table& t)
{
    Dialogos& dlg = dialogos();
    if (!t.active() || t.isEmpty() || !dlg.okCancelar(QStringLiteral("Posso excluir este registro?")))
        return ResultadoExcluir::Desistiu;
    if (t.state() == db::Estado::Insercao) {
        t.cancel();
        return ResultadoExcluir::Excluido;
    }
    db::Database& banco = t.banco();
    const bool semCodigo = vazio(t.campo(I::Codigo));
    const double codigo = semCodigo ? 0 : t.campo(I::Codigo).asFloat();
    try {
        const QStringList refs = semCodigo ? QStringList() : referenciasDoImovel(banco, codigo);
        if (!refs.isEmpty()) {
            dlg.aviso(QStringLiteral("Este imóvel não pode ser excluído, pois ainda possui:\n") +
                      refs.join(QLatin1Char('\n')));
            return ResultadoExcluir::Recusado;
        }
        db::Transacao transacao(banco);
        if (!semCodigo)
            for (const char* tabela : {"fotos", "videos", "visita"})
                banco.executar(QStringLiteral("DELETE FROM %1 WHERE imovel = ?").arg(QLatin1String(tabela)), {codigo});
        if (!t.remove())
            return ResultadoExcluir::Recusado;
        transacao.confirmar();
    } catch (const db::Erro& e) {
        dlg.erro(e.mensagem());
        try {
            t.refresh();
        } catch (const db::Erro& e) {
            // The screen carries on as it was; the failure goes to the error log.
            logerros::registrarErro(e.textoCompleto());
        }
        return ResultadoExcluir::Recusado;
    }
    return ResultadoExcluir::Excluido;
}

bool corrigirDia31(QString& dia)
{
    if (dia.trimmed() != QStringLiteral("31"))
        return false;
    dia = QStringLiteral("30");
    return true;
}

QString linhaMetragem(const QList<std::optional<double>>& valores)
{
    QStringList partes;
    for (const auto& v : valores)
        if (v)
            partes << numero(*v);
    return partes.join(QStringLiteral(" x "));
}

QString acrescentarMetragem(const QString& antigo, const QString& comodo, const QString& linha)
{
    return antigo + comodo + QStringLiteral(": ") + linha + QLatin1Char('\r');
}

QStringList comodos()
{
    QStringList l;
    for (int i = 1; i <= 6; ++i)
        l << QStringLiteral("Dormitório %1").arg(i);
    for (int i = 1; i <= 7; ++i)
        l << QStringLiteral("Sala %1").arg(i);
    l << QStringLiteral("Lavanderia 1") << QStringLiteral("Lavanderia 2") << QStringLiteral("Cozinha 1")
      << QStringLiteral("Cozinha 2") << QStringLiteral("Loja 1") << QStringLiteral("Loja 2")
      << QStringLiteral("Banheiro 1") << QStringLiteral("Banheiro 2") << QStringLiteral("Copa 1")
      << QStringLiteral("Copa 2") << QStringLiteral("Dormitório Empreg. 1") << QStringLiteral("Dormitório Empreg. 2")
      << QStringLiteral("Banheiro Empreg. 1") << QStringLiteral("Banheiro Empreg. 2") << QStringLiteral("Hall");
    for (int i = 1; i <= 3; ++i)
        l << QStringLiteral("Wc Suíte %1").arg(i);
    l << QStringLiteral("Sacada") << QStringLiteral("Closet") << QStringLiteral("Despensa");
    for (int i = 1; i <= 6; ++i)
        l << QStringLiteral("Outros %1").arg(i);
    l << QStringLiteral("Terreno") << QStringLiteral("Área do Terreno");
    return l;
}

QUrl enderecoMapa(const QString& servico, const QString& endereco, const QString& cidade, const QString& uf)
{
    const QString busca = endereco + QLatin1Char('-') + cidade + QLatin1Char(',') + uf;
    QStringList partes;
    for (const QString& p : busca.split(QLatin1Char(' ')))
        partes << QString::fromLatin1(QUrl::toPercentEncoding(p, "-,"));
    QString base = servico.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (!base.contains(QStringLiteral("://")))
        base.prepend(QStringLiteral("https://"));
    return QUrl(base + QStringLiteral("/maps?f=q&hl=pt-BR&geocode=&q=") + partes.join(QLatin1Char('+')),
                QUrl::StrictMode);
}

QStringList textoPainelDados(const DadosPainel& d)
{
    const auto dinheiro = [](const std::optional<Currency>& c) { return c ? c->toString() : QString(); };
    return {QStringLiteral("Imóvel número ") + d.codigo,
            QString(),
            d.endereco,
            d.bairro,
            d.cidade + QStringLiteral(" - ") + d.uf,
            QString(),
            d.tipo,
            d.categoria,
            d.modalidade,
            d.status,
            QString(),
            QStringLiteral("Aluguel: R$ ") + dinheiro(d.valor),
            QStringLiteral("Venda: R$ ") + dinheiro(d.valorVenda),
            QString(),
            QString(),
            QStringLiteral("Descrição:"),
            QString(),
            d.descricao};
}

bool importarProprietario(db::Table& t, db::Database& banco)
{
    namespace C = campos::Clientes;
    if (t.campo(I::Proprietario).isNull())
        return false;
    db::Query q(banco, QStringLiteral("SELECT endereco, bairro, cep, cidade, uf, fax, celular FROM clientes "
                                      "WHERE codigo = ?"));
    q.addBindValue(t.campo(I::Proprietario).asFloat());
    q.open();
    if (q.eof())
        return false;
    if (t.state() == db::Estado::Navegacao)
        t.edit();
    const auto copiar = [&](const char* origem, const char* destino) {
        t.campo(QString::fromLatin1(destino))
            .setAsString(q.campo(QString::fromLatin1(origem)).asString(), db::Excesso::Cortar);
    };
    copiar(C::Endereco, I::Endereco);
    copiar(C::Bairro, I::Bairro);
    copiar(C::Cep, I::Cep);
    copiar(C::Cidade, I::Cidade);
    copiar(C::UF, I::Uf);
    copiar(C::Fax, I::Telefone);
    copiar(C::Celular, I::Celular);
    return true;
}

bool importarCondominio(db::Table& t, db::Database& banco, int condominio)
{
    namespace CO = campos::Condominios;
    db::Query q(banco, QStringLiteral("SELECT * FROM condominios WHERE codigo = ?"));
    if (const db::DefTabela* def = esquema::porTabela(QString::fromLatin1(CO::TABELA)))
        q.setTipos(*def);
    q.addBindValue(condominio);
    q.open();
    if (q.eof())
        return false;
    struct Par {
        const char* origem;
        const char* destino;
    };
    static const Par textos[] = {
        {CO::Endereco, I::Endereco},
        {CO::Bairro, I::Bairro},
        {CO::Cep, I::Cep},
        {CO::Cidade, I::Cidade},
        {CO::Uf, I::Uf},
        {CO::Telefone, I::Telefone},
        {CO::SalaoFestas, I::SalaoFestas},
        {CO::PiscInfantil, I::PiscInf},
        {CO::PiscAdulto, I::PiscAdul},
        {CO::Playground, I::Playground},
        {CO::AqCentral, I::AqCentral},
        {CO::Interfone, I::Interfone},
        {CO::Sauna, I::Sauna},
        {CO::SalaoJogos, I::SlJogos},
        {CO::Quadra, I::Quadra},
        {CO::Churrasqueira, I::Churrasqueira},
        {CO::PortaoEletronico, I::PortaoEletronico},
        {CO::Garagam, I::GarCobertas},
        {CO::Jardim, I::Jardim},
        {CO::Agua, I::Agua},
        {CO::Esgoto, I::Esgoto},
        {CO::Gas, I::Gas},
        {CO::Construcao, I::AnosConst},
        {CO::Descricao, I::Descricao},
    };
    for (const Par& p : textos) {
        db::Field* origem = q.findField(QString::fromUtf8(p.origem));
        if (!origem)
            continue;
        t.campo(QString::fromLatin1(p.destino)).setAsString(origem->asString(), db::Excesso::Cortar);
    }
    t.campo(I::Iptu).setValue(q.campo(CO::Iptu).value());
    t.campo(I::Condominio).setValue(q.campo(CO::Condominio).value());
    return true;
}

bool arquivoDeMidia(const QString& caminho, const QStringList& extensoes)
{
    const QFileInfo f(caminho);
    return !caminho.isEmpty() && f.exists() && f.isFile() && f.isReadable() && extensoes.contains(f.suffix().toLower());
}

QStringList extensoesFoto()
{
    return {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("bmp"), QStringLiteral("png")};
}

QStringList extensoesVideo()
{
    return {QStringLiteral("wmv"), QStringLiteral("avi"), QStringLiteral("mpg"), QStringLiteral("mpeg"),
            QStringLiteral("mp4")};
}

} // namespace imoveis
