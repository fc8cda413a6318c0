-- Recall notices: reminders to call a patient back on a date.

create sequence c_avisos;

create table avisos (
    aviregistre  integer not null primary key,
    pacregistre  integer default 0 not null references s_pacients on delete cascade,
    pachistorian integer,
    avidata      timestamp,
    avimes       integer,  -- the month of avidata
    avimarcat    varchar(1) default ' ' not null,  -- ' ' pending, 'X' done
    avitext      varchar(250),
    prfregistre  integer default 0 not null references s_professionals,
    prfcodi      varchar(8),
    tavregistre  integer default 0 references tipus_avis,
    tavcodi      varchar(8),
    visregistre  integer,
    posicio      smallint  -- the period chosen when a visit created the notice
);

create index avisos_visita on avisos (visregistre);
create index avisos_mes on avisos (avimes, avimarcat);
create descending index avisos_data on avisos (avidata);
create index avisos_data_asc on avisos (avidata);
create index avisos_marca_mes on avisos (avimarcat, avimes, avidata);

create trigger avisos_fill for avisos before insert or update as
begin
    if (new.aviregistre is null) then
        new.aviregistre = next value for c_avisos;
    new.avimes = extract(month from new.avidata);
    new.avimarcat = coalesce(new.avimarcat, ' ');
    if (new.pachistorian is null or new.pacregistre is distinct from old.pacregistre) then
        new.pachistorian = (select pachistorian from s_pacients where pacregistre = new.pacregistre);
end;

-- The month names in every language the program speaks; Spanish where a language has none of its own.
create table s_mesos (
    mesnumero integer not null,
    mesidioma integer not null,
    mesnom    varchar(20) not null,
    primary key (mesnumero, mesidioma)
);

execute block as
    declare idioma integer = 0;
    declare mes integer;
    declare noms varchar(200);
    declare resta varchar(200);
begin
    while (idioma <= 10) do
    begin
        noms = case idioma
            when 0 then 'Gener,Febrer,Març,Abril,Maig,Juny,Juliol,Agost,Setembre,Octubre,Novembre,Desembre'
            when 3 then 'Janeiro,Fevereiro,Março,Abril,Maio,Junho,Julho,Agosto,Setembro,Outubro,Novembro,Dezembro'
            when 5 then 'January,February,March,April,May,June,July,August,September,October,November,December'
            when 6 then 'Janvier,Février,Mars,Avril,Mai,Juin,Juillet,Août,Septembre,Octobre,Novembre,Décembre'
            when 7 then 'Gennaio,Febbraio,Marzo,Aprile,Maggio,Giugno,Luglio,Agosto,Settembre,Ottobre,Novembre,Dicembre'
            when 8 then 'Januar,Februar,März,April,Mai,Juni,Juli,August,September,Oktober,November,Dezember'
            else 'Enero,Febrero,Marzo,Abril,Mayo,Junio,Julio,Agosto,Septiembre,Octubre,Noviembre,Diciembre'
        end;
        mes = 1;
        resta = noms || ',';
        while (mes <= 12) do
        begin
            insert into s_mesos (mesnumero, mesidioma, mesnom)
            values (:mes, :idioma, substring(:resta from 1 for position(',' in :resta) - 1));
            resta = substring(resta from position(',' in resta) + 1);
            mes = mes + 1;
        end
        idioma = idioma + 1;
    end
end;

-- The years and months, newest first, that have notices of that mark (' ' pending, 'X' marked), with the month's
-- name in the language (Spanish when it has none). Each month is one probe of an index, however many notices it has.
create procedure avisos_mesos (marca varchar(1), idioma integer)
returns (anyo integer, avimes integer, mesnom varchar(20))
as
    declare primer integer;
    declare inici date;
begin
    select extract(year from min(avidata)) from avisos into :primer;
    select extract(year from max(avidata)) from avisos into :anyo;
    while (anyo >= primer) do
    begin
        avimes = 12;
        while (avimes >= 1) do
        begin
            inici = dateadd((avimes - 1) month to dateadd((anyo - 2000) year to date '2000-01-01'));
            if (exists (select 1 from avisos
                        where avimarcat = :marca and avimes = :avimes and avidata >= :inici
                          and avidata < dateadd(1 month to :inici))) then
            begin
                mesnom = coalesce((select mesnom from s_mesos where mesnumero = :avimes and mesidioma = :idioma),
                                  (select mesnom from s_mesos where mesnumero = :avimes and mesidioma = 1));
                suspend;
            end
            avimes = avimes - 1;
        end
        anyo = anyo - 1;
    end
end;

-- What a letter or a label of a notice prints: the type's text and the patient's name and address.
create view wavisos_carta as
select a.aviregistre, a.pacregistre, a.pachistorian, a.avidata, a.avimes, a.avimarcat, a.avitext, a.tavregistre,
       t.tavnom, t.tavtexte, t.tavcarta, p.pacnom, p.paccognoms, p.pacnomcomplert, p.pacadreca, p.paccp, o.pobnom,
       o.pobprovincia, f.prfnomcomplert
from avisos a
join s_pacients p on p.pacregistre = a.pacregistre
left join tipus_avis t on t.tavregistre = a.tavregistre
left join s_poblacions o on o.pobregistre = p.pobregistre
left join s_professionals f on f.prfregistre = a.prfregistre;

-- Marks the notices of a month of every year as done: with carta 1 the pending ones whose type takes a letter, which
-- the month's letters and labels print; with 0 every one. marcats says how many this call marked.
create procedure marcar_avisos_carta (mes integer, carta integer)
returns (marcats integer)
as
begin
    if (carta = 1) then
        update avisos a set a.avimarcat = 'X'
        where a.avimes = :mes and a.avimarcat <> 'X'
          and exists (select 1 from tipus_avis t where t.tavregistre = a.tavregistre and t.tavcarta = '1');
    else
        update avisos set avimarcat = 'X' where avimes = :mes and avimarcat <> 'X';
    marcats = row_count;
    suspend;
end;

-- The patients who have notices, for the search of the notices' window.
create view wavisos_pac as
select p.pacregistre, p.pachistorian, p.pac_historia_visible, p.pacnomcomplert, p.pactelefon1, p.pactelefon2
from s_pacients p
where p.pacregistre + 0 > 0 and exists (select 1 from avisos a where a.pacregistre = p.pacregistre);

insert into s_consultes (consulta, titol, taula_lectura, param_lectura, param_assignacio, camps, capceleres, amplades)
values ('AVISOS_PAC', 'pacientes con avisos', 'WAVISOS_PAC', 'PACREGISTRE', 'PACREGISTRE',
        'PACNOMCOMPLERT,PACHISTORIAN,PACTELEFON1,PACTELEFON2', 'Paciente,Historia,Teléfono,Móvil', '300,70,100,100');
execute procedure consultes_en_idioma('AVISOS_PAC', 0, 'pacients amb avisos', 'Pacient,Història,Telèfon,Mòbil');

-- A notice's letter; the month's letters and labels are printed from the windows over the month's notices.
insert into listings (numero, titol, report, master)
values (1039, 'Carta de aviso', load_file('listings/1039.xml'),
    'select * from wavisos_carta where avimarcat <> ''X'' and tavcarta = ''1'' order by avidata, pacnomcomplert');

insert into listings (numero, titol, report, master)
values (1043, 'Etiquetas de avisos', load_file('listings/1043.xml'),
    'select * from wavisos_carta where avimarcat <> ''X'' and tavcarta = ''1'' order by pacnomcomplert');

insert into listings (numero, grup, titol, report, master, ordres, seleccio1, seleccio2)
values (2395, 'AVISOS', 'Avisos por fecha', load_file('listings/2395.xml'),
    'select w.*, p.pactelefon1, p.pactelefon2 from wavisos_carta w join s_pacients p on p.pacregistre = w.pacregistre
     where w.avidata >= PD1 and w.avidata < cast(PF1 as date) + 1 PCH2',
    'Fecha,"avidata, pacnomcomplert",Paciente,"pacnomcomplert, avidata"',
    '0,Fechas,99/99/9999,2',
    '3,Estado,0,Pendientes,Marcados,,,"w.avimarcat <> ''X''",,"w.avimarcat = ''X''"');
