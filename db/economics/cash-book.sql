-- The clinic's bank and cash book: what goes into and out of each account, with its extracts and monthly charts.

create sequence c_movimientos;

create exception e_movement_settled 'No se puede modificar el movimiento, al haber sido efectuada la liquidación';

create table movimientos (
    movregistre    integer not null primary key,
    banregistre    integer not null references bancs,
    conregistre    integer default 0 not null references conceptes,
    data           timestamp not null,
    signo          varchar(1) default '0' not null check (signo in ('0', '1')),  -- '0' expense, '1' income
    texto          varchar(150) collate unicode_ci_ai,
    importe        d_money not null,
    prfregistre    integer default 0 not null references s_professionals,
    -- Derived from the above by the trigger below.
    debe           d_money not null,
    haber          d_money not null,
    exercici       smallint,
    mes            smallint,
    exercici_mes   integer default 0 not null,
    texto_largo    blob sub_type text,
    conta          integer default 0 not null,
    liqregistre    integer default 0 not null,  -- the settlement that took it as a payment on account
    usrregistre    integer,
    ultmodificacio timestamp
);

create index movimientos_account on movimientos (banregistre, data);
create index movimientos_concept on movimientos (conregistre, data);
create index movimientos_professional on movimientos (prfregistre, liqregistre, data);
create index movimientos_data on movimientos (data);

-- The key of a new movement.
create procedure movimiento_alta
returns (registre integer)
as
begin
    registre = next value for c_movimientos;
    suspend;
end;

-- An expense is on the debit side and an income on the credit side; the period and who changed it last follow.
create trigger movimientos_derived for movimientos before insert or update position 0 as
begin
    if (new.movregistre is null) then
        new.movregistre = next value for c_movimientos;
    new.debe = iif(new.signo = '0', new.importe, 0);
    new.haber = iif(new.signo = '1', new.importe, 0);
    new.exercici = extract(year from new.data);
    new.mes = extract(month from new.data);
    new.exercici_mes = new.exercici * 100 + new.mes;
    new.usrregistre = coalesce(rdb$get_context('USER_SESSION', 'USRREGISTRE'), new.usrregistre);
    new.ultmodificacio = localtimestamp;
end;

-- A payment on account that a settlement has deducted stays as it was until the settlement is deleted.
create trigger movimientos_settled for movimientos before update or delete position 1 as
begin
    if (old.liqregistre <> 0 and (deleting or new.liqregistre = old.liqregistre)
        and (deleting or new.prfregistre <> old.prfregistre or new.importe <> old.importe
             or new.signo <> old.signo or new.data <> old.data)) then
        exception e_movement_settled;
end;

-- The name of a month and its year, as the charts label their bars: 'Enero 2026'.
create function month_label (month_date date, language smallint) returns varchar(25)
as
declare names varchar(200);
declare months_left smallint;
begin
    names = decode(language,
        0, 'Gener,Febrer,Març,Abril,Maig,Juny,Juliol,Agost,Setembre,Octubre,Novembre,Desembre',
        3, 'Janeiro,Fevereiro,Março,Abril,Maio,Junho,Julho,Agosto,Setembro,Outubro,Novembro,Dezembro',
        5, 'January,February,March,April,May,June,July,August,September,October,November,December',
        6, 'Janvier,Février,Mars,Avril,Mai,Juin,Juillet,Août,Septembre,Octobre,Novembre,Décembre',
        'Enero,Febrero,Marzo,Abril,Mayo,Junio,Julio,Agosto,Septiembre,Octubre,Noviembre,Diciembre');
    months_left = extract(month from month_date);
    while (months_left > 1) do
    begin
        names = substring(names from position(',' in names) + 1);
        months_left = months_left - 1;
    end
    return iif(position(',' in names) > 0, left(names, position(',' in names) - 1), names) || ' '
        || extract(year from month_date);
end;

-- One account's movements from the first day to the end of the last, after a row with the balance before them.
-- Every row carries the balance before the period and at its end; SALDO runs income minus expense.
create procedure taula_extracto_cuenta (banco integer, fecha1 date, fecha2 date)
returns (data timestamp, concepto varchar(250), debe numeric(15, 2), haber numeric(15, 2), saldo numeric(15, 2),
         nombanc varchar(100), saldo_ini numeric(15, 2), saldo_fin numeric(15, 2), movregistre integer)
as
begin
    select trim(descripcio) from bancs where banregistre = :banco into :nombanc;
    select coalesce(sum(haber - debe), 0) from movimientos where banregistre = :banco and data < :fecha1
    into :saldo_ini;
    select :saldo_ini + coalesce(sum(haber - debe), 0) from movimientos
    where banregistre = :banco and data >= :fecha1 and data < dateadd(1 day to :fecha2)
    into :saldo_fin;

    data = fecha1;
    concepto = traduccion('SALDO_ANTERIOR');
    debe = 0;
    haber = 0;
    saldo = saldo_ini;
    movregistre = 0;
    suspend;

    for select m.data, trim(coalesce(c.condescripcio, '') || iif(c.conregistre > 0 and m.texto > '', ' - ', '')
                            || coalesce(m.texto, '')),
               m.debe, m.haber, m.movregistre
        from movimientos m left join conceptes c on c.conregistre = m.conregistre
        where m.banregistre = :banco and m.data >= :fecha1 and m.data < dateadd(1 day to :fecha2)
        order by m.data, m.movregistre
        into :data, :concepto, :debe, :haber, :movregistre
    do
    begin
        saldo = saldo + haber - debe;
        suspend;
    end
end;

-- The same over one concept's movements in every account.
create procedure taula_extracto_concepto (conregistre integer, fecha1 date, fecha2 date)
returns (data timestamp, texto varchar(150), movregistre integer, banco varchar(60), nomconcepto varchar(30),
         debe numeric(15, 2), haber numeric(15, 2), saldo numeric(15, 2), saldo_ini numeric(15, 2),
         saldo_fin numeric(15, 2))
as
begin
    select condescripcio from conceptes where conregistre = :conregistre into :nomconcepto;
    select coalesce(sum(haber - debe), 0) from movimientos where conregistre = :conregistre and data < :fecha1
    into :saldo_ini;
    select :saldo_ini + coalesce(sum(haber - debe), 0) from movimientos
    where conregistre = :conregistre and data >= :fecha1 and data < dateadd(1 day to :fecha2)
    into :saldo_fin;

    data = fecha1;
    texto = traduccion('SALDO_ANTERIOR');
    movregistre = 0;
    banco = '';
    debe = 0;
    haber = 0;
    saldo = saldo_ini;
    suspend;

    for select m.data, m.texto, m.movregistre, b.descripcio, m.debe, m.haber
        from movimientos m join bancs b on b.banregistre = m.banregistre
        where m.conregistre = :conregistre and m.data >= :fecha1 and m.data < dateadd(1 day to :fecha2)
        order by m.data, m.movregistre
        into :data, :texto, :movregistre, :banco, :debe, :haber
    do
    begin
        saldo = saldo + haber - debe;
        suspend;
    end
end;

-- What was spent and received in each month of the period, every month listed even when nothing moved.
create procedure monthly_totals (account integer, concept integer, fecha1 date, fecha2 date, idioma smallint)
returns (mes varchar(25), debe numeric(15, 2), haber numeric(15, 2))
as
declare month_start date;
begin
    month_start = dateadd(1 - extract(day from fecha1) day to fecha1);
    while (month_start <= fecha2) do
    begin
        mes = month_label(month_start, idioma);
        select coalesce(sum(debe), 0), coalesce(sum(haber), 0) from movimientos
        where data >= maxvalue(:month_start, :fecha1) and data < minvalue(dateadd(1 month to :month_start),
                                                                            dateadd(1 day to :fecha2))
          and (banregistre = :account or :account is null) and (conregistre = :concept or :concept is null)
        into :debe, :haber;
        suspend;
        month_start = dateadd(1 month to month_start);
    end
end;

create procedure taula_grafico_extracto_cuenta (banco integer, fecha1 date, fecha2 date, idioma smallint)
returns (mes varchar(25), debe numeric(15, 2), haber numeric(15, 2))
as
begin
    for select mes, debe, haber from monthly_totals(:banco, null, :fecha1, :fecha2, :idioma) into :mes, :debe, :haber
    do
        suspend;
end;

create procedure taula_grafico_extracto_concepto (concepto integer, fecha1 date, fecha2 date, idioma smallint)
returns (mes varchar(25), debe numeric(15, 2), haber numeric(15, 2))
as
begin
    for select mes, debe, haber from monthly_totals(null, :concepto, :fecha1, :fecha2, :idioma)
        into :mes, :debe, :haber
    do
        suspend;
end;

execute procedure traduccion_alta('SALDO_ANTERIOR', 'Saldo anterior', 'Saldo anterior');
