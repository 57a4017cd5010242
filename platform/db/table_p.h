// Internal to platform/db: the state of a Table, shared by table*.cpp.
#pragma once

#include "platform/db/database_p.h"
#include "platform/db/field.h"
#include "platform/db/filtro.h"
#include "platform/db/filtro_sql.h"
#include "platform/db/table.h"

#include <QtCore/QPointer>
#include <deque>
#include <optional>
#include <vector>

namespace db {

// One row as read: its hidden id, the field values (in-memory forms) and the
// raw values of the order columns (bound back as they came, for keyset paging).
struct Linha {
    qint64 rid = 0;
    QVariantList valores;
    QVariantList chave;
};

// One column of the order, before the row id that ends every order.
struct ColunaOrdem {
    QString expr;     // "\"t\".\"vencimento\"" or "nivo_dobra(\"t\".\"nome\")"
    QString marcador; // "?" or "nivo_dobra(?)"
    int campo = 0;
};

struct Table::Impl final : public FonteCampos {
    static constexpr int PassoInicial = 100;
    static constexpr int PassoMaximo = 1000;
    static constexpr int JanelaMaxima = 5000;

    Table* q = nullptr;
    QPointer<Database> banco;
    DefTabela def;
    QString fisico;    // physical table name
    QString tabelaSql; // quoted
    std::vector<std::unique_ptr<Field>> campos;
    QHash<QString, int> porNome;
    QStringList tabelasLookup;
    Estado estado = Estado::Inativo;
    Eventos eventos;
    bool somenteLeitura = false;
    bool editaVaziaInsere = true;

    QString indice;
    QList<ColunaOrdem> ordem;
    QString ordemAsc, ordemDesc;
    QString colunas; // the selected columns, row id first (a write returns them as they are stored)
    QString selecao;

    QString filtroTexto;
    bool filtrado = false;
    std::optional<Filtro> filtroEstruturado;
    interno::SqlFiltro filtroSql;

    // Cursor.
    bool pendente = false; // open, first row not fetched yet
    std::optional<Linha> atual;
    bool bofFlag = true, eofFlag = true;
    std::deque<Linha> janela;
    std::optional<qint64> base;
    bool janelaInicio = false, janelaFim = false;
    int idxAtual = -1;
    std::optional<qint64> posAtual;
    std::optional<qint64> total;
    int passo = PassoInicial;
    // While a post's after-event runs (the save rules' commit): the current
    // row `ridLido` is as this connection's statement number `lidaNoComando`
    // returned it, and while no other statement has run on the connection a
    // refresh has nothing newer to read for it.
    std::optional<quint64> lidaNoComando;
    qint64 ridLido = 0;

    // Edit buffer.
    QVariantList buffer, original;
    bool modificado = false;
    bool anexando = false;
    bool pedidoAnexar = false;   // set by append() for the insert() it calls, so that signals see it
    bool propriaEscrita = false; // our own post is being announced
    QHash<int, QPair<QVariant, QVariant>> cacheLookup; // field -> (key, value)

    Database::Impl& bd() const;
    const interno::Dialeto& dialeto() const { return *bd().dialeto; }

    // FonteCampos
    QVariant valorCampo(int indice) const override;
    QVariant valorAntigoCampo(int indice) const override;
    void definirCampo(int indice, const QVariant& valor) override;
    bool campoSomenteLeitura(int indice) const override;

    void exigirAtiva() const;
    void exigirEscrita() const;
    bool editando() const { return estado == Estado::Edicao || estado == Estado::Insercao; }

    // Events: a before-event that vetoes gives false; an after-event's veto is dropped.
    bool dispararAntes(const Eventos::Evento& ev);
    void dispararDepois(const Eventos::Evento& ev);
    bool verificarNavegacao(); // posts or cancels a pending edit
    void aplicarFiltro(const QString& texto, bool ligado, const std::optional<Filtro>& estruturado);

    // SQL (table_sql.cpp).
    QString expressaoCampo(const DefCampo& c) const;
    void montarSelecao();
    void montarOrdem();
    interno::SqlFiltro compilar(const Filtro& f, bool semCaixa) const;
    QString onde(const QString& extra) const;
    std::vector<Linha> buscar(const QString& extra, const QVariantList& valoresExtra, bool desc, qint64 limite,
                              qint64 deslocamento = 0);
    std::optional<Linha> relerPorRid(qint64 rid, bool comFiltro);
    qint64 contar(const QString& extra, const QVariantList& valoresExtra);
    Linha lerLinha(QSqlQuery& c) const;
    // Rows after / before `k` in the order. `dica` adds a range on the first
    // column that an index can use; for rows before, `parte` 0 is the non-null
    // range and 1 the nulls of the first column.
    void iguaisAte(const Linha& k, int i, QStringList& partes, QVariantList& valores) const;
    QString apos(const Linha& k, QVariantList& valores) const;
    QString antes(const Linha& k, QVariantList& valores, int parte) const;
    QString antesTodos(const Linha& k, QVariantList& valores) const;
    std::vector<Linha> buscarApos(const Linha& k, qint64 limite);
    std::vector<Linha> buscarAntes(const Linha& k, qint64 limite); // nearest first
    QVariant valorLookup(int indice) const;
    // Writes the record; `noFiltro` tells whether an edited row still passes the filter.
    // `apartado`: a new row goes with its own savepoint and release in one
    // round trip (inserirApartado), its refusal leaving the transaction usable.
    Linha gravar(bool inserindo, bool* noFiltro, bool apartado = false);
    // Whether a new row can be sent that way inside the open transaction
    // (PostgreSQL, libpq's pipeline on the connection; table_insercao.cpp).
    bool insercaoApartada();
    Linha inserirApartado();
    void apagar(qint64 rid);

    // Cursor (table_cursor.cpp).
    void garantirPosicionado();
    void carregarPrimeira();
    void carregarJanelaInicial(); // the first page, the current record untouched
    void invalidarCache();
    void acharAtualNaJanela();
    void aparar(int foco);
    bool avancarUm();
    bool recuarUm();
    const Linha* linhaEm(qint64 n);
    void estabelecerBase();
    qint64 posicaoDe(const Linha& l);
    void posicionarEm(const Linha& l);
    void aoAlterarTabela(const QString& tabela);
    void fecharSilencioso();
};

} // namespace db
