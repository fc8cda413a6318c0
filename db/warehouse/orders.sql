-- Purchase orders and their receipts; internal orders and their exits.
--
-- The windows write headers, lines, marks, receipts and exits. The database keeps the rest: numbers, line numbers,
-- net prices, VAT and totals, served and pending units, the situations 4 to 6, the price history, the articles'
-- costs and, in ledger.sql, the movements.

create sequence c_comandespro;
create sequence c_comandespro_l;
create sequence c_entrades;
create sequence c_comandesint;
create sequence c_comandesint_l;
create sequence c_sortides;
create sequence c_historic_preus;

create exception e_reversal_not_allowed 'Este movimiento ya ha sido anulado o es una anulación';

-- One row per kind of document and year, locked while a number is being taken.
create table m_numeracio (
    taula    varchar(20) not null,
    exercici smallint not null,
    primary key (taula, exercici)
);

create table m_comandespro (
    cprregistre          integer not null primary key,
    cprnumero            integer,
    cprcomanda           varchar(20),
    cprexercici          smallint,
    cprdata              date default current_date not null,
    cprdataentrega       date,
    cprobservacions      varchar(150),
    cprimportbrut        d_money not null,
    cprdte               numeric(9, 2) default 0 not null,
    cprimportdte         d_money not null,
    cprbaseimposable     d_money not null,
    cprimportiva         d_money not null,
    cprtotal             d_money not null,
    cprports             d_money not null,
    cprtipus             integer default 0 not null,  -- 0 purchase order, 1 direct purchase
    cprsituacio          smallint default 0 not null,
    cprautoritzable      smallint default 0 not null,
    cprautoritzacio      smallint default 0 not null,
    cprautoritzacio_usr  integer default 0 not null,
    cprautoritzaciodata  timestamp,
    cprcancelacio        smallint default 0 not null,
    cprcancelacio_usr    integer default 0 not null,
    cprcancelaciodata    timestamp,
    cprcancelaciomotiu   varchar(150),
    usrregistre          integer default 0 not null,
    proregistre          integer default 0 not null references m_proveidors,
    magregistre          integer default 0 not null references m_magatzems,
    id                   integer
);

create unique index m_comandespro_numero on m_comandespro (cprexercici, cprnumero);
create index m_comandespro_comanda on m_comandespro (cprcomanda);
create index m_comandespro_situacio on m_comandespro (cprsituacio, cprtipus);
create index m_comandespro_data on m_comandespro (cprdata);

create table m_comandespro_l (
    cprlregistre               integer not null primary key,
    cprregistre                integer not null references m_comandespro on delete cascade,
    cprldata                   date,
    cprllinia                  integer,
    ordre                      integer,
    artregistre                integer default 0 not null references m_articles,
    artcodi                    varchar(10),
    cprlconcepte               varchar(70),
    cprltxtadicional           varchar(70),
    cprlpreu                   numeric(15, 4) default 0 not null,
    cprlunitats                numeric(15, 2) default 0 not null,
    cprldte                    numeric(9, 2) default 0 not null,
    cprlimportdte              d_money not null,
    cprlpreunet                numeric(15, 4),
    cprltotal                  d_money not null,
    ivaregistre                smallint,
    ivapercent                 numeric(9, 2) default 0 not null,
    ivaimport                  d_money not null,
    forregistre_e              integer default 0 not null,
    forregistre_s              integer default 0 not null,
    cprlformatoperacio         varchar(1),
    cprlformatcoeficient       numeric(15, 4),
    cprlunitatsdemanades       numeric(15, 2) default 0 not null,
    cprlunitatsservides        numeric(15, 2) default 0 not null,
    cprlunitatscancelades      numeric(15, 2) default 0 not null,
    cprlunitatspendents        numeric(15, 2) default 0 not null,
    cprlidioma                 smallint default 1,
    mveregistre                integer default 0,
    mveregistre_cancela        integer default 0,
    seleccio                   smallint default 0 not null,
    seleccio_unitats           numeric(15, 2) default 0 not null,
    seleccio_preu              numeric(15, 4) default 0 not null,
    seleccion_motiu_variacions varchar(50),
    magregistre                integer default 0 not null references m_magatzems,
    id                         integer
);

create index m_comandespro_l_ordre on m_comandespro_l (cprregistre, ordre);
create index m_comandespro_l_article on m_comandespro_l (artregistre);
-- The order of each line with units pending, and nothing for the others: the stock's forecast reads these lines alone,
-- however many an order's history has received in full.
create index m_comandespro_l_pendents on m_comandespro_l computed by (iif(cprlunitatspendents > 0, cprregistre, null));

-- One row per receipt of a line, or per reversal of one. ANULACIO links a reversed receipt and its reversal both
-- ways, so that each key appears once there at most.
create table m_entrades (
    entrregistre        integer not null primary key,
    cprregistre         integer not null references m_comandespro,
    cprlregistre        integer not null references m_comandespro_l,
    entrdata            date default current_date not null,
    data_operacio       timestamp,
    artregistre         integer default 0 not null references m_articles,
    entrconcepte        varchar(150),
    entrunitats         numeric(15, 2) default 0 not null,
    entrpreu            numeric(15, 4) not null,  -- the line's price and discount when none is given
    entrdte             numeric(9, 2) not null,
    entrimportdte       d_money not null,
    entrpreunet         numeric(15, 4) default 0 not null,
    usrregistre         integer default 0 not null,
    magregistre         integer default 0 not null references m_magatzems,
    ivaregistre         smallint default 0,
    entmotiu_variacions varchar(50),
    entdocument         varchar(20),
    anulacio            integer default 0 not null,
    mveregistre         integer default 0 not null
);

create unique index m_entrades_anulacio on m_entrades computed by (nullif(anulacio, 0));
create index m_entrades_linia on m_entrades (cprlregistre);
create index m_entrades_comanda on m_entrades (cprregistre);
-- An article's receipts in date order, either way, so that its first and last cost are read from one end.
create index m_entrades_article on m_entrades (artregistre, entrdata, entrregistre);
create descending index m_entrades_article_desc on m_entrades (artregistre, entrdata, entrregistre);

-- What the receipts that stand add up to for each article, in units of the exit format and in money at their net
-- price, kept with every change of a receipt: the average cost is their quotient, however long the history.
create table m_articles_compres (
    artregistre integer not null primary key references m_articles on delete cascade,
    unitats     numeric(18, 2) default 0 not null,
    import      numeric(18, 6) default 0 not null
);

-- What was paid for an article: one row per receipt that stands.
create table m_historic_preus (
    hprregistre  integer not null primary key,
    artregistre  integer not null references m_articles,
    proregistre  integer default 0 not null,
    hprdata      date,
    hprpreu      d_money not null,
    hprdescompte numeric(9, 2) default 0,
    hprpreunet   numeric(15, 4) default 0,
    entrregistre integer references m_entrades on delete cascade
);

create index m_historic_preus_article on m_historic_preus (artregistre, hprdata);
create index m_historic_preus_entrada on m_historic_preus (entrregistre);

create table m_comandesint (
    cinregistre          integer not null primary key,
    cinnumero            integer,
    cincomanda           varchar(20),
    cinexercici          smallint,
    cindata              date default current_date not null,
    cindataentrega       date,
    cinobservacions      varchar(150),
    cintotal             d_money not null,
    cinautoritzable      smallint default 0 not null,
    cinautoritzacio      smallint default 0 not null,
    cinautoritzacio_usr  integer default 0 not null,
    cinautoritzaciodata  timestamp,
    cincancelacio        smallint default 0 not null,
    cincancelacio_usr    integer default 0 not null,
    cincancelaciodata    timestamp,
    cincancelaciomotiu   varchar(150),
    usrregistre          integer default 0 not null,
    depregistre          integer default 0 not null references m_departaments,
    magregistre          integer default 0 not null references m_magatzems,
    cinsituacio          smallint default 0 not null,
    cintipus             integer default 0 not null,  -- 0 internal consumption order, 1 direct delivery
    id                   integer
);

create unique index m_comandesint_numero on m_comandesint (cinexercici, cinnumero);
create index m_comandesint_comanda on m_comandesint (cincomanda);
create index m_comandesint_situacio on m_comandesint (cinsituacio, cintipus);
create index m_comandesint_data on m_comandesint (cindata);

create table m_comandesint_l (
    cinlregistre               integer not null primary key,
    cinregistre                integer not null references m_comandesint on delete cascade,
    cinldata                   date,
    cinllinia                  integer,
    artregistre                integer default 0 not null references m_articles,
    artcodi                    varchar(10),
    cinltxtadicional           varchar(70),
    cinlunitats                numeric(15, 2) default 0 not null,
    cinlunitatsdemanades       numeric(15, 2) default 0 not null,
    cinlunitatsservides        numeric(15, 2) default 0 not null,
    cinlunitatscancelades      numeric(15, 2) default 0 not null,
    cinlunitatspendents        numeric(15, 2) default 0 not null,
    mveregistre                integer default 0,
    seleccio                   smallint default 0 not null,
    seleccio_unitats           numeric(15, 2) default 0 not null,
    seleccion_motiu_variacions varchar(50)
);

create index m_comandesint_l_ordre on m_comandesint_l (cinregistre, cinllinia);
create index m_comandesint_l_article on m_comandesint_l (artregistre);
create index m_comandesint_l_pendents on m_comandesint_l computed by (iif(cinlunitatspendents > 0, cinregistre, null));

-- One row per exit of a line, or per reversal of one, linked both ways as receipts are.
create table m_sortides (
    sorregistre         integer not null primary key,
    cinregistre         integer not null references m_comandesint,
    cinlregistre        integer not null references m_comandesint_l,
    sordata             date default current_date not null,
    artregistre         integer default 0 not null references m_articles,
    sorunitats          numeric(15, 2) default 0 not null,
    sorpreu             numeric(15, 4),
    usrregistre         integer default 0 not null,
    magregistre         integer default 0 not null references m_magatzems,
    sormotiu_variacions varchar(50),
    albnumero           integer,
    albnumerotxt        varchar(20),
    cincomanda          varchar(20),
    mveregistre         integer default 0,
    anulacio            integer default 0 not null
);

create unique index m_sortides_anulacio on m_sortides computed by (nullif(anulacio, 0));
create index m_sortides_linia on m_sortides (cinlregistre);
create index m_sortides_comanda on m_sortides (cinregistre);
create index m_sortides_article on m_sortides (artregistre, sordata);

-- The next number of a kind of document ('CPR' or 'CIN') in a year. The year's row stays locked until the caller's
-- transaction ends, so that two workstations never take the same number.
create procedure m_take_number (kind varchar(20), fiscal_year smallint)
returns (numero integer)
as
declare found smallint;
begin
    if (not exists (select 1 from m_numeracio where taula = :kind and exercici = :fiscal_year)) then
    begin
        insert into m_numeracio (taula, exercici) values (:kind, :fiscal_year);
        when gdscode unique_key_violation do
            found = fiscal_year;  -- another workstation has just opened the year
    end
    select exercici from m_numeracio where taula = :kind and exercici = :fiscal_year with lock into :found;
    if (kind = 'CPR') then
        select coalesce(max(cprnumero), 0) + 1 from m_comandespro where cprexercici = :fiscal_year into :numero;
    else
        select coalesce(max(cinnumero), 0) + 1 from m_comandesint where cinexercici = :fiscal_year into :numero;
    suspend;
end;

-- "2026/000012", which sorts as the numbers do.
create function m_order_text (fiscal_year smallint, numero integer) returns varchar(20)
as
begin
    return fiscal_year || '/' || lpad(numero, 6, '0');
end;

create trigger m_comandespro_alta for m_comandespro before insert or update position 0 as
begin
    if (inserting and coalesce(new.cprregistre, 0) = 0) then
        new.cprregistre = next value for c_comandespro;
    if (inserting or new.cprdata is distinct from old.cprdata) then
    begin
        if (inserting or extract(year from new.cprdata) <> old.cprexercici) then
        begin
            new.cprexercici = extract(year from new.cprdata);
            new.cprnumero = (select numero from m_take_number('CPR', new.cprexercici));
            new.cprcomanda = m_order_text(new.cprexercici, new.cprnumero);
        end
        update m_comandespro_l set cprldata = new.cprdata where cprregistre = new.cprregistre;
    end
    new.proregistre = coalesce(new.proregistre, 0);
    new.magregistre = coalesce(new.magregistre, 0);
    new.cprtipus = coalesce(new.cprtipus, 0);
    new.cprsituacio = coalesce(new.cprsituacio, 0);
    new.cprautoritzable = coalesce(new.cprautoritzable, 0);
    new.cprautoritzacio = coalesce(new.cprautoritzacio, 0);
    new.cprcancelacio = coalesce(new.cprcancelacio, 0);
    new.usrregistre = coalesce(new.usrregistre, 0);
    new.cprdte = coalesce(new.cprdte, 0);
    new.cprports = coalesce(new.cprports, 0);
end;

create trigger m_comandesint_alta for m_comandesint before insert or update position 0 as
begin
    if (inserting and coalesce(new.cinregistre, 0) = 0) then
        new.cinregistre = next value for c_comandesint;
    if (inserting or new.cindata is distinct from old.cindata) then
    begin
        if (inserting or extract(year from new.cindata) <> old.cinexercici) then
        begin
            new.cinexercici = extract(year from new.cindata);
            new.cinnumero = (select numero from m_take_number('CIN', new.cinexercici));
            new.cincomanda = m_order_text(new.cinexercici, new.cinnumero);
        end
        update m_comandesint_l set cinldata = new.cindata where cinregistre = new.cinregistre;
    end
    new.depregistre = coalesce(new.depregistre, 0);
    new.magregistre = coalesce(new.magregistre, 0);
    new.cintipus = coalesce(new.cintipus, 0);
    new.cinsituacio = coalesce(new.cinsituacio, 0);
    new.cinautoritzable = coalesce(new.cinautoritzable, 0);
    new.cinautoritzacio = coalesce(new.cinautoritzacio, 0);
    new.cincancelacio = coalesce(new.cincancelacio, 0);
    new.usrregistre = coalesce(new.usrregistre, 0);
end;

-- The VAT rate of a class.
create function m_vat_rate (class smallint) returns numeric(9, 2)
as
begin
    return coalesce((select decode(:class, 1, por_iva, 2, por_iva_reducido, 3, por_iva_sreducido, 0)
                     from parametres where terminal = 1), 0);
end;

-- A line takes its number, position, formats and VAT class from its order and article; its net price, total and
-- the VAT contained in the total follow its price, units and discount.
create trigger m_comandespro_l_alta for m_comandespro_l before insert or update position 0 as
declare gross numeric(15, 2);
begin
    if (inserting and coalesce(new.cprlregistre, 0) = 0) then
        new.cprlregistre = next value for c_comandespro_l;
    new.artregistre = coalesce(new.artregistre, 0);
    if (inserting or new.artregistre <> old.artregistre) then
    begin
        select artcodi, coalesce(new.cprlconcepte, artdescripcio), forregistre_e, forregistre_s, artformat_operacio,
               artformat_coeficient, coalesce(new.ivaregistre, ivaregistre)
        from m_articles where artregistre = new.artregistre
        into new.artcodi, new.cprlconcepte, new.forregistre_e, new.forregistre_s, new.cprlformatoperacio,
             new.cprlformatcoeficient, new.ivaregistre;
    end
    if (inserting) then
    begin
        select cprdata, coalesce(nullif(new.magregistre, 0), magregistre) from m_comandespro
        where cprregistre = new.cprregistre into new.cprldata, new.magregistre;
        if (new.cprllinia is null) then
            new.cprllinia = (select coalesce(max(cprllinia), 0) + 1 from m_comandespro_l
                             where cprregistre = new.cprregistre);
        new.ordre = coalesce(new.ordre, new.cprllinia);
    end
    new.magregistre = coalesce(new.magregistre, 0);
    new.cprlpreu = coalesce(new.cprlpreu, 0);
    new.cprlunitats = coalesce(new.cprlunitats, 0);
    new.cprldte = coalesce(new.cprldte, 0);
    new.ivaregistre = coalesce(new.ivaregistre, 0);
    new.seleccio = coalesce(new.seleccio, 0);
    new.seleccio_unitats = coalesce(new.seleccio_unitats, 0);
    new.seleccio_preu = coalesce(new.seleccio_preu, 0);
    new.cprlunitatscancelades = coalesce(new.cprlunitatscancelades, 0);
    new.cprlunitatsdemanades = new.cprlunitats;
    -- Served and pending units are always derived: any update of the line, even a mere touch, counts them again.
    new.cprlpreunet = round(new.cprlpreu * (100 - new.cprldte) / 100, 4);
    gross = round(new.cprlunitats * new.cprlpreu, 2);
    new.cprltotal = round(new.cprlunitats * new.cprlpreunet, 2);
    new.cprlimportdte = gross - new.cprltotal;
    if (new.ivaregistre = 0) then
        new.ivapercent = 0;
    else if (inserting or new.ivaregistre <> old.ivaregistre or new.ivapercent = 0) then
        new.ivapercent = m_vat_rate(new.ivaregistre);
    new.ivaimport = new.cprltotal - round(new.cprltotal * 100 / (100 + new.ivapercent), 2);
    new.cprlunitatsservides = coalesce((select sum(entrunitats) from m_entrades
                                        where cprlregistre = new.cprlregistre), 0);
    new.cprlunitatspendents = maxvalue(0, new.cprlunitatsdemanades - new.cprlunitatsservides
                                          - new.cprlunitatscancelades);
end;

create trigger m_comandesint_l_alta for m_comandesint_l before insert or update position 0 as
begin
    if (inserting and coalesce(new.cinlregistre, 0) = 0) then
        new.cinlregistre = next value for c_comandesint_l;
    new.artregistre = coalesce(new.artregistre, 0);
    if (inserting or new.artregistre <> old.artregistre) then
        new.artcodi = (select artcodi from m_articles where artregistre = new.artregistre);
    if (inserting) then
    begin
        new.cinldata = (select cindata from m_comandesint where cinregistre = new.cinregistre);
        if (new.cinllinia is null) then
            new.cinllinia = (select coalesce(max(cinllinia), 0) + 1 from m_comandesint_l
                             where cinregistre = new.cinregistre);
    end
    new.cinlunitats = coalesce(new.cinlunitats, 0);
    new.seleccio = coalesce(new.seleccio, 0);
    new.seleccio_unitats = coalesce(new.seleccio_unitats, 0);
    new.cinlunitatscancelades = coalesce(new.cinlunitatscancelades, 0);
    new.cinlunitatsdemanades = new.cinlunitats;
    new.cinlunitatsservides = coalesce((select sum(sorunitats) from m_sortides
                                        where cinlregistre = new.cinlregistre), 0);
    new.cinlunitatspendents = maxvalue(0, new.cinlunitatsdemanades - new.cinlunitatsservides
                                          - new.cinlunitatscancelades);
end;

-- The situation that a purchase order's lines give it. 7 to 9 are never overwritten; with nothing received, an
-- order that had been received returns to where it stood before: 4 a direct purchase, 3 authorised, else 0.
create procedure m_cpr_situation (comanda integer)
as
declare situacio smallint;
declare tipus integer;
declare autoritzada smallint;
declare servides numeric(15, 2);
declare pendents numeric(15, 2);
begin
    select cprsituacio, cprtipus, cprautoritzacio from m_comandespro where cprregistre = :comanda
    into :situacio, :tipus, :autoritzada;
    if (situacio is null or situacio >= 7) then
        exit;
    select coalesce(sum(iif(cprlunitatsservides <> 0, 1, 0)), 0), coalesce(sum(cprlunitatspendents), 0)
    from m_comandespro_l where cprregistre = :comanda into :servides, :pendents;
    if (servides > 0) then
        situacio = iif(pendents = 0, 6, 5);
    else if (situacio in (5, 6)) then
        situacio = iif(tipus = 1, 4, iif(autoritzada = 1, 3, 0));
    update m_comandespro set cprsituacio = :situacio where cprregistre = :comanda and cprsituacio <> :situacio;
end;

create procedure m_cin_situation (comanda integer)
as
declare situacio smallint;
declare tipus integer;
declare autoritzada smallint;
declare servides numeric(15, 2);
declare pendents numeric(15, 2);
begin
    select cinsituacio, cintipus, cinautoritzacio from m_comandesint where cinregistre = :comanda
    into :situacio, :tipus, :autoritzada;
    if (situacio is null or situacio >= 7) then
        exit;
    select coalesce(sum(iif(cinlunitatsservides <> 0, 1, 0)), 0), coalesce(sum(cinlunitatspendents), 0)
    from m_comandesint_l where cinregistre = :comanda into :servides, :pendents;
    if (servides > 0) then
        situacio = iif(pendents = 0, 6, 5);
    else if (situacio in (5, 6)) then
        situacio = iif(tipus = 1, 4, iif(autoritzada = 1, 3, 0));
    update m_comandesint set cinsituacio = :situacio where cinregistre = :comanda and cinsituacio <> :situacio;
end;

-- The header's totals are the sums of its lines.
create procedure m_cpr_totals (comanda integer)
as
declare brut numeric(15, 2);
declare dte numeric(15, 2);
declare total numeric(15, 2);
declare iva numeric(15, 2);
begin
    select coalesce(sum(round(cprlunitats * cprlpreu, 2)), 0), coalesce(sum(cprlimportdte), 0),
           coalesce(sum(cprltotal), 0), coalesce(sum(ivaimport), 0)
    from m_comandespro_l where cprregistre = :comanda into :brut, :dte, :total, :iva;
    update m_comandespro
    set cprimportbrut = :brut, cprimportdte = :dte, cprtotal = :total, cprimportiva = :iva,
        cprbaseimposable = :total - :iva
    where cprregistre = :comanda;
end;

create trigger m_comandespro_l_follow for m_comandespro_l after insert or update or delete position 0 as
declare article integer;
begin
    if (deleting) then
    begin
        execute procedure m_cpr_totals(old.cprregistre);
        execute procedure m_cpr_situation(old.cprregistre);
        exit;
    end
    if (inserting or new.cprltotal <> old.cprltotal or new.ivaimport <> old.ivaimport
        or new.cprlimportdte <> old.cprlimportdte or new.cprlunitats <> old.cprlunitats
        or new.cprlpreu <> old.cprlpreu) then
        execute procedure m_cpr_totals(new.cprregistre);
    if (inserting or new.cprlunitatspendents <> old.cprlunitatspendents
        or new.cprlunitatsservides <> old.cprlunitatsservides) then
        execute procedure m_cpr_situation(new.cprregistre);
    -- Its receipts now count in another format: their movements and their articles' sums follow.
    if (updating and (new.cprlformatoperacio is distinct from old.cprlformatoperacio
                      or new.cprlformatcoeficient is distinct from old.cprlformatcoeficient)) then
    begin
        update m_entrades set entrunitats = entrunitats where cprlregistre = new.cprlregistre;
        for select distinct artregistre from m_entrades where cprlregistre = new.cprlregistre into :article do
        begin
            execute procedure m_articles_compres_recompta(:article);
            execute procedure m_article_costs(:article);
        end
    end
end;

create trigger m_comandesint_l_follow for m_comandesint_l after insert or update or delete position 0 as
begin
    if (deleting) then
        execute procedure m_cin_situation(old.cinregistre);
    else if (inserting or new.cinlunitatspendents <> old.cinlunitatspendents
        or new.cinlunitatsservides <> old.cinlunitatsservides) then
        execute procedure m_cin_situation(new.cinregistre);
end;

-- Adds a receipt that stands to its article's sums (sign 1), or takes it away (-1).
create procedure m_articles_compres_suma (article integer, line integer, units numeric(15, 2), price numeric(15, 4),
                                          sign smallint)
as
declare exit_units numeric(18, 2);
begin
    select units_in_exit_format(:units, cprlformatoperacio, cprlformatcoeficient) from m_comandespro_l
    where cprlregistre = :line into :exit_units;
    update m_articles_compres
    set unitats = unitats + :sign * :exit_units, import = import + :sign * :units * :price
    where artregistre = :article;
    if (row_count = 0) then
        insert into m_articles_compres (artregistre, unitats, import)
        values (:article, :sign * :exit_units, :sign * :units * :price);
end;

-- An article's sums counted again from its receipts, when a line's format changes under them.
create procedure m_articles_compres_recompta (article integer)
as
declare units numeric(18, 2);
declare amount numeric(18, 6);
begin
    select coalesce(sum(units_in_exit_format(e.entrunitats, l.cprlformatoperacio, l.cprlformatcoeficient)), 0),
           coalesce(sum(e.entrunitats * e.entrpreunet), 0)
    from m_entrades e join m_comandespro_l l on l.cprlregistre = e.cprlregistre
    where e.artregistre = :article and e.anulacio = 0 and e.entrunitats > 0 into :units, :amount;
    update or insert into m_articles_compres (artregistre, unitats, import) values (:article, :units, :amount)
    matching (artregistre);
end;

-- An article's costs from the receipts that stand: the first, the weighted average and the last, per unit of the
-- exit format, and the date of the last. The first and the last are read from the ends of the article's receipts,
-- the average from its sums.
create procedure m_article_costs (article integer)
as
declare inicial numeric(15, 4);
declare mig numeric(15, 4);
declare final numeric(15, 4);
declare darrera date;
begin
    select first 1 price_in_exit_format(e.entrpreunet, l.cprlformatoperacio, l.cprlformatcoeficient)
    from m_entrades e join m_comandespro_l l on l.cprlregistre = e.cprlregistre
    where e.artregistre = :article and e.anulacio = 0 and e.entrunitats > 0
    order by e.artregistre, e.entrdata, e.entrregistre into :inicial;
    select first 1 price_in_exit_format(e.entrpreunet, l.cprlformatoperacio, l.cprlformatcoeficient), e.entrdata
    from m_entrades e join m_comandespro_l l on l.cprlregistre = e.cprlregistre
    where e.artregistre = :article and e.anulacio = 0 and e.entrunitats > 0
    order by e.artregistre desc, e.entrdata desc, e.entrregistre desc into :final, :darrera;
    -- Rounded once, from the exact quotient: kept to four places first, 1.00495 would become 1.01.
    select round(import / nullif(unitats, 0), 2) from m_articles_compres where artregistre = :article into :mig;
    update m_articles
    set artcostinicial = round(coalesce(:inicial, 0), 2), artcostmig = coalesce(:mig, 0),
        artcostfinal = round(coalesce(:final, 0), 2), artultimacompra = :darrera
    where artregistre = :article;
end;

-- A receipt takes what it lacks from its line. A reversal names the receipt it reverses, which must stand and not be
-- a reversal itself, and takes the opposite of its units at its price.
create trigger m_entrades_alta for m_entrades before insert or update position 0 as
declare reversed_units numeric(15, 2);
declare reversed_link integer;
begin
    if (inserting and coalesce(new.entrregistre, 0) = 0) then
        new.entrregistre = next value for c_entrades;
    new.anulacio = coalesce(new.anulacio, 0);
    if (inserting) then
    begin
        new.data_operacio = current_timestamp;
        if (new.anulacio <> 0) then
        begin
            select entrunitats, anulacio, entrpreu, entrdte, cprlregistre, magregistre, artregistre
            from m_entrades where entrregistre = new.anulacio with lock
            into :reversed_units, :reversed_link, new.entrpreu, new.entrdte, new.cprlregistre, new.magregistre,
                 new.artregistre;
            if (reversed_units is null or reversed_units <= 0 or reversed_link <> 0) then
                exception e_reversal_not_allowed;
            new.entrunitats = -reversed_units;
        end
        select cprregistre, coalesce(nullif(new.artregistre, 0), artregistre),
               coalesce(nullif(new.magregistre, 0), magregistre), coalesce(new.entrconcepte, cprlconcepte),
               coalesce(new.ivaregistre, ivaregistre), coalesce(new.entrpreu, cprlpreu),
               iif(new.entrpreu is null, cprldte, new.entrdte)
        from m_comandespro_l where cprlregistre = new.cprlregistre
        into new.cprregistre, new.artregistre, new.magregistre, new.entrconcepte, new.ivaregistre, new.entrpreu,
             new.entrdte;
    end
    new.entrunitats = coalesce(new.entrunitats, 0);
    new.entrpreu = coalesce(new.entrpreu, 0);
    new.entrdte = coalesce(new.entrdte, 0);
    new.usrregistre = coalesce(new.usrregistre, 0);
    new.magregistre = coalesce(new.magregistre, 0);
    new.entrpreunet = round(new.entrpreu * (100 - new.entrdte) / 100, 4);
    new.entrimportdte = round(new.entrunitats * new.entrpreu, 2) - round(new.entrunitats * new.entrpreunet, 2);
end;

-- Whatever a receipt changes: its reversed receipt's link, the line's served units, the price history and costs.
create trigger m_entrades_follow for m_entrades after insert or update or delete position 0 as
declare article integer;
begin
    if (inserting and new.anulacio <> 0) then
        update m_entrades set anulacio = new.entrregistre where entrregistre = new.anulacio;
    if (deleting and old.anulacio <> 0) then
        update m_entrades set anulacio = 0 where entrregistre = old.anulacio and anulacio = old.entrregistre;

    if (not inserting and old.anulacio = 0 and old.entrunitats > 0) then
        execute procedure m_articles_compres_suma(old.artregistre, old.cprlregistre, old.entrunitats, old.entrpreunet,
                                                  -1);
    if (not deleting and new.anulacio = 0 and new.entrunitats > 0) then
        execute procedure m_articles_compres_suma(new.artregistre, new.cprlregistre, new.entrunitats, new.entrpreunet,
                                                  1);

    if (not deleting) then
    begin
        update m_comandespro_l set cprlunitatsservides = 0 where cprlregistre = new.cprlregistre;
        delete from m_historic_preus where entrregistre = new.entrregistre;
        if (new.anulacio = 0 and new.entrunitats > 0) then
            insert into m_historic_preus (hprregistre, artregistre, proregistre, hprdata, hprpreu, hprdescompte,
                                          hprpreunet, entrregistre)
            select next value for c_historic_preus, new.artregistre, c.proregistre, new.entrdata, new.entrpreu,
                   new.entrdte, new.entrpreunet, new.entrregistre
            from m_comandespro c where c.cprregistre = new.cprregistre;
        execute procedure m_article_costs(new.artregistre);
    end
    if (not inserting and (deleting or new.cprlregistre <> old.cprlregistre)) then
        update m_comandespro_l set cprlunitatsservides = 0 where cprlregistre = old.cprlregistre;
    if (not inserting and (deleting or new.artregistre <> old.artregistre)) then
        execute procedure m_article_costs(old.artregistre);
end;

-- An exit takes the article's average cost, and a reversal the opposite units of the exit it reverses at its price.
create trigger m_sortides_alta for m_sortides before insert or update position 0 as
declare reversed_units numeric(15, 2);
declare reversed_link integer;
begin
    if (inserting and coalesce(new.sorregistre, 0) = 0) then
        new.sorregistre = next value for c_sortides;
    new.anulacio = coalesce(new.anulacio, 0);
    if (inserting) then
    begin
        if (new.anulacio <> 0) then
        begin
            select sorunitats, anulacio, sorpreu, cinlregistre, magregistre, artregistre
            from m_sortides where sorregistre = new.anulacio with lock
            into :reversed_units, :reversed_link, new.sorpreu, new.cinlregistre, new.magregistre, new.artregistre;
            if (reversed_units is null or reversed_units <= 0 or reversed_link <> 0) then
                exception e_reversal_not_allowed;
            new.sorunitats = -reversed_units;
        end
        select l.cinregistre, coalesce(nullif(new.artregistre, 0), l.artregistre),
               coalesce(nullif(new.magregistre, 0), c.magregistre), c.cincomanda
        from m_comandesint_l l join m_comandesint c on c.cinregistre = l.cinregistre
        where l.cinlregistre = new.cinlregistre
        into new.cinregistre, new.artregistre, new.magregistre, new.cincomanda;
        if (new.sorpreu is null) then
            new.sorpreu = (select artcostmig from m_articles where artregistre = new.artregistre);
    end
    new.sorunitats = coalesce(new.sorunitats, 0);
    new.sorpreu = coalesce(new.sorpreu, 0);
    new.usrregistre = coalesce(new.usrregistre, 0);
    new.magregistre = coalesce(new.magregistre, 0);
end;

create trigger m_sortides_follow for m_sortides after insert or update or delete position 0 as
begin
    if (inserting and new.anulacio <> 0) then
        update m_sortides set anulacio = new.sorregistre where sorregistre = new.anulacio;
    if (deleting and old.anulacio <> 0) then
        update m_sortides set anulacio = 0 where sorregistre = old.anulacio and anulacio = old.sorregistre;
    if (not deleting) then
        update m_comandesint_l set cinlunitatsservides = 0 where cinlregistre = new.cinlregistre;
    if (not inserting and (deleting or new.cinlregistre <> old.cinlregistre)) then
        update m_comandesint_l set cinlunitatsservides = 0 where cinlregistre = old.cinlregistre;
end;

-- The names of the situations and of the kinds of order.
execute procedure estado_alta('M_CPR_ESTAT', 0, 'Nuevo', 'Nou');
execute procedure estado_alta('M_CPR_ESTAT', 3, 'Autorizado', 'Autoritzat');
execute procedure estado_alta('M_CPR_ESTAT', 4, 'Abierto', 'Obert');
execute procedure estado_alta('M_CPR_ESTAT', 5, 'Entrados parcial', 'Entrats parcial');
execute procedure estado_alta('M_CPR_ESTAT', 6, 'Entrados total', 'Entrats total');
execute procedure estado_alta('M_CPR_ESTAT', 7, 'Cancelados parcial', 'Cancel·lats parcial');
execute procedure estado_alta('M_CPR_ESTAT', 8, 'Cancelados total', 'Cancel·lats total');
execute procedure estado_alta('M_CPR_ESTAT', 9, 'Anulados', 'Anul·lats');
execute procedure estado_alta('M_CIN_ESTAT', 0, 'Nuevo', 'Nou');
execute procedure estado_alta('M_CIN_ESTAT', 3, 'Autorizado', 'Autoritzat');
execute procedure estado_alta('M_CIN_ESTAT', 4, 'Abierto', 'Obert');
execute procedure estado_alta('M_CIN_ESTAT', 5, 'Servidos parcial', 'Servits parcial');
execute procedure estado_alta('M_CIN_ESTAT', 6, 'Servidos total', 'Servits total');
execute procedure estado_alta('M_CIN_ESTAT', 7, 'Cancelados parcial', 'Cancel·lats parcial');
execute procedure estado_alta('M_CIN_ESTAT', 8, 'Cancelados total', 'Cancel·lats total');
execute procedure estado_alta('M_CIN_ESTAT', 9, 'Anulados', 'Anul·lats');
execute procedure estado_alta('M_COMANDESPRO', 0, 'Pedido', 'Comanda');
execute procedure estado_alta('M_COMANDESPRO', 1, 'Compra directa', 'Compra directa');
execute procedure estado_alta('M_COMANDESINT', 0, 'Pedido interno', 'Comanda interna');
execute procedure estado_alta('M_COMANDESINT', 1, 'Entrega directa', 'Lliurament directe');

-- Moves a purchase line up (OPCIO -1) or down (+1) among its order's lines, swapping places with the next one; gives
-- its new position, or -1 when it was already first or last.
create procedure comandespro_ordre_art (opcio integer, registre integer, posicio integer)
returns (novaposicio integer)
as
declare mine integer;
declare other integer;
begin
    novaposicio = -1;
    select first 1 cprlregistre from m_comandespro_l where cprregistre = :registre and ordre = :posicio
    order by cprllinia into :mine;
    if (opcio < 0) then
        select first 1 cprlregistre, ordre from m_comandespro_l
        where cprregistre = :registre and ordre < :posicio order by ordre desc into :other, :novaposicio;
    else
        select first 1 cprlregistre, ordre from m_comandespro_l
        where cprregistre = :registre and ordre > :posicio order by ordre into :other, :novaposicio;
    if (mine is null or other is null) then
    begin
        novaposicio = -1;
        suspend;
        exit;
    end
    update m_comandespro_l set ordre = :posicio where cprlregistre = :other;
    update m_comandespro_l set ordre = :novaposicio where cprlregistre = :mine;
    suspend;
end;
