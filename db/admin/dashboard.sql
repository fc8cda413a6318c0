-- The dashboard: up to six figures a month, in five groups.

create table cuadro_mando (
    grup     integer not null,
    exercici integer not null,
    idioma   integer not null,
    mes      integer not null,
    mes_txt  varchar(4),
    valor_1  d_money,
    valor_2  d_money,
    valor_3  d_money,
    valor_4  d_money,
    valor_5  d_money,
    valor_6  d_money,
    primary key (grup, exercici, idioma, mes)
);

create table cuadro_mando_titols (
    grup         integer not null,
    idioma       integer not null,
    columnes     integer not null,  -- how many figures the group has
    titol_tchart varchar(60),
    titol_1      varchar(30),
    titol_2      varchar(30),
    titol_3      varchar(30),
    titol_4      varchar(30),
    titol_5      varchar(30),
    titol_6      varchar(30),
    primary key (grup, idioma)
);

-- The table as each user last printed it.
create table cuadro_mando_anual (
    usuari   integer not null,
    tipus    integer not null,
    exercici integer not null,
    linia    integer not null,
    concepte varchar(30),
    mes_01   d_money,
    mes_02   d_money,
    mes_03   d_money,
    mes_04   d_money,
    mes_05   d_money,
    mes_06   d_money,
    mes_07   d_money,
    mes_08   d_money,
    mes_09   d_money,
    mes_10   d_money,
    mes_11   d_money,
    mes_12   d_money,
    total    d_money,
    primary key (usuari, tipus, exercici, linia)
);

-- A group's figures for the days from `desde` up to, but not including, `hasta`.
create procedure cuadro_mando_cifras (grup integer, desde date, hasta date)
returns (v1 d_money, v2 d_money, v3 d_money, v4 d_money, v5 d_money)
as
declare visitas integer;
begin
    if (grup = 0) then
        select sum(iif(pachistorian > 0, 1, 0)), sum(iif(pachistorian > 0 and trfregistre = 0, 1, 0)),
               sum(iif(pachistorian > 0 and trfregistre <> 0, 1, 0)), sum(iif(pachistorian < 0, 1, 0))
        from s_pacients
        where pacdatainici >= :desde and pacdatainici < :hasta and pacregistre > 0
        into v1, v2, v3, v4;
    else if (grup = 1) then
        select sum(iif(c.citestat = '2', 1, 0)), sum(iif(c.citestat = '3', 1, 0)),
               sum(t.temps_sala_espera), sum(t.temps_a_box)
        from s_citacions c
        left join s_citacions_temps t on t.citregistre = c.citregistre
        where c.citdata >= :desde and c.citdata < :hasta and c.citacumulada = '0' and c.pacregistre + 0 > 0
        into v1, v2, v3, v4;
    else if (grup = 2) then
        select count(*), sum(iif(preestat = 1, 1, 0)), sum(iif(preestat = 0, 1, 0)), sum(iif(preestat > 1, 1, 0))
        from pressupostos
        where predata >= :desde and predata < :hasta
        into v1, v2, v3, v4;
    else if (grup = 3) then
    begin
        select sum(import_total), sum(iif(preestat = 1, import_total, 0)), sum(iif(preestat = 0, import_total, 0)),
               sum(iif(preestat > 1, import_total, 0))
        from pressupostos
        where predata >= :desde and predata < :hasta
        into v1, v2, v3, v5;
        v4 = v2 * 100 / nullif(v1, 0);
    end
    else if (grup = 4) then
    begin
        select sum(total), sum(total_mutua), count(*)
        from visites
        where visdata >= :desde and visdata < :hasta and visregistre + 0 > 0
        into v1, v2, visitas;
        v3 = (select sum(total) from carregs
              where fradata >= :desde and fradata < :hasta and fraregistre + 0 > 0 and mutua = 0);
        -- Money that came in: drawing on a deposit or moving a balance brings in none.
        v4 = (select sum(c.total)
              from cobraments c
              left join formas_pago f on f.forma_pago = c.forma_pago
              where c.cobdata >= :desde and c.cobdata < :hasta and f.deposito <> '1' and coalesce(f.sistema, 0) <> 3);
        v5 = (v1 + v2) * 1.00 / nullif(visitas, 0);
    end
    suspend;
end;

-- Computes the twelve months of a group and year afresh.
create procedure cuadro_de_mando (grup integer, exercici integer, idioma integer)
as
declare desde date;
declare mes integer = 1;
declare meses varchar(36);
begin
    meses = iif(idioma = 0, 'GENFEBMARABRMAIJUNJULAGOSETOCTNOVDES', 'ENEFEBMARABRMAYJUNJULAGOSEPOCTNOVDIC');
    delete from cuadro_mando where grup = :grup and exercici = :exercici and idioma = :idioma;
    while (mes <= 12) do
    begin
        desde = cast(exercici || '-' || mes || '-01' as date);
        insert into cuadro_mando (grup, exercici, idioma, mes, mes_txt, valor_1, valor_2, valor_3, valor_4, valor_5)
        select :grup, :exercici, :idioma, :mes, substring(:meses from :mes * 3 - 2 for 3),
               coalesce(v1, 0), coalesce(v2, 0), coalesce(v3, 0), coalesce(v4, 0), coalesce(v5, 0)
        from cuadro_mando_cifras(:grup, :desde, dateadd(1 month to :desde));
        mes = mes + 1;
    end
end;

-- The titles of each group, in Catalan for language 0 and in Spanish for the others.
insert into cuadro_mando_titols (grup, idioma, columnes, titol_tchart, titol_1, titol_2, titol_3, titol_4, titol_5)
select t.grup, l.idioma, t.columnes,
       trim(iif(l.idioma = 0, t.ca_chart, t.es_chart)), trim(iif(l.idioma = 0, t.ca_1, t.es_1)),
       trim(iif(l.idioma = 0, t.ca_2, t.es_2)), trim(iif(l.idioma = 0, t.ca_3, t.es_3)),
       trim(iif(l.idioma = 0, t.ca_4, t.es_4)), nullif(trim(iif(l.idioma = 0, t.ca_5, t.es_5)), '')
from (select 0, 4, 'Pacients nous', 'Nuevos pacientes', 'Altes', 'Altas', 'Particulars', 'Particulares',
             'De mútua', 'De mutua', 'Sense història', 'Sin historia', '', '' from rdb$database union all
      select 1, 4, 'Temps de sala i de visita', 'Tiempos de sala y visita', 'Cites visitades', 'Citas visitadas',
             'No presentats', 'No presentados', 'Minuts d''espera', 'Minutos de espera', 'Minuts al box',
             'Minutos en box', '', '' from rdb$database union all
      select 2, 4, 'Nombre de pressupostos', 'Número de presupuestos', 'Emesos', 'Emitidos', 'Acceptats', 'Aceptados',
             'Pendents', 'Pendientes', 'Anul·lats', 'Anulados', '', '' from rdb$database union all
      select 3, 5, 'Import dels pressupostos', 'Importe de los presupuestos', 'Emesos', 'Emitidos', 'Acceptats',
             'Aceptados', 'Pendents', 'Pendientes', '% d''acceptació', '% de aceptación', 'Anul·lats', 'Anulados'
      from rdb$database union all
      select 4, 5, 'Productivitat', 'Productividad', 'Pacients', 'Pacientes', 'Mútues', 'Mutuas', 'Facturat',
             'Facturado', 'Cobrat', 'Cobrado', 'Mitjana per visita', 'Media por visita' from rdb$database)
     t (grup, columnes, ca_chart, es_chart, ca_1, es_1, ca_2, es_2, ca_3, es_3, ca_4, es_4, ca_5, es_5)
cross join codigos_idioma l;

execute procedure traduccion_alta('CUADROMANDO_M1',
    'Pacientes dados de alta cada mes, según su tarifa, y los que solo han pedido hora y aún no tienen historia.',
    'Pacients donats d''alta cada mes, segons la tarifa, i els que només han demanat hora i encara no tenen història.');
execute procedure traduccion_alta('CUADROMANDO_M2',
    'Citas atendidas y falladas cada mes, y minutos que los pacientes han pasado en la sala de espera y en el box.',
    'Cites ateses i fallades cada mes, i minuts que els pacients han passat a la sala d''espera i al box.');
execute procedure traduccion_alta('CUADROMANDO_M3',
    'Presupuestos hechos cada mes, según el estado en que están hoy.',
    'Pressupostos fets cada mes, segons l''estat en què són avui.');
execute procedure traduccion_alta('CUADROMANDO_M4',
    'Importe de los presupuestos hechos cada mes, según el estado en que están hoy, y qué parte se ha aceptado.',
    'Import dels pressupostos fets cada mes, segons l''estat en què són avui, i quina part se n''ha acceptat.');
execute procedure traduccion_alta('CUADROMANDO_M5',
    'Importe de las visitas a cargo de pacientes y de mutuas, y lo facturado y cobrado a los pacientes cada mes.',
    'Import de les visites a càrrec de pacients i de mútues, i el que s''ha facturat i cobrat als pacients cada mes.');
