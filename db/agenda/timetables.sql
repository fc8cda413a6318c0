-- Boxes, weekly timetables, their one-day changes, absences and holidays.

create sequence c_boxes;
create sequence c_periodes;
create sequence c_estructura;
create sequence c_festius;

-- Row 0 stands for "no box".
create table s_boxes (
    boxregistre    integer not null primary key,
    boxnom         varchar(10) default '' not null collate unicode_ci_ai,
    boxdescripcion varchar(60) collate unicode_ci_ai,
    boxcolor       varchar(15),
    boxlimite      integer,
    boxordre       integer default 0
);

-- The dates over which a weekly timetable holds. Period 0 is the boxes' common timetable.
create table periodes (
    perregistre integer not null primary key,
    prfregistre integer not null references s_professionals on delete cascade,
    pernom      varchar(30) not null collate unicode_ci_ai,
    perinici    date not null,
    perfinal    date not null,
    perlimit    integer default 1,
    check (perfinal >= perinici)
);

-- A professional's periods that have not ended by a date.
create index periodes_final on periodes (prfregistre, perfinal);

-- One weekday of a period (estdia: 2 Monday .. 8 Sunday). Times are minutes since midnight, repeated as text.
-- Rows -1 and -2 belong to no period: they give the slot length of a day without timetable, -2 on Saturdays.
create table s_estructura (
    estregistre  integer not null primary key,
    perregistre  integer references periodes on delete cascade,
    estdia       integer not null,
    estdiatext   varchar(15),
    estactivat1  d_flag,  -- the day is worked
    estactivat2  d_flag,  -- the morning
    estactivat3  d_flag,  -- the afternoon
    esthora1     integer default 0 not null,
    esthora2     integer default 0 not null,
    esthora3     integer default 0 not null,
    esthora4     integer default 0 not null,
    esthora1text varchar(15) default '__:__',
    esthora2text varchar(15) default '__:__',
    esthora3text varchar(15) default '__:__',
    esthora4text varchar(15) default '__:__',
    estinterval  integer default 0 not null check (estinterval >= 0),
    estnum1      integer default 0 not null,
    estnum2      integer default 0 not null,
    limit_hora   integer default 0,  -- 0 or null: no limit
    limit_mati   integer default 0,
    limit_tarda  integer default 0,
    unique (perregistre, estdia)
);

-- Other hours for one date and half (tipo: 1 morning, 2 afternoon). Lifts that day's absences.
create table festius_excepcions (
    prfregistre integer not null references s_professionals on delete cascade,
    data        date not null,
    tipo        smallint not null check (tipo in (1, 2)),
    hora_ini    varchar(5) not null,
    hora_fin    varchar(5) not null,
    interval    integer not null check (interval between 1 and 600),
    primary key (prfregistre, data, tipo)
);

-- Absences and blocked days (festipo: 0 the whole day, 1 the morning, 2 the afternoon).
create table festius (
    fesregistre  integer not null primary key,
    prfregistre  integer not null references s_professionals on delete cascade,
    fesdatainici date not null,
    fesdatafinal date not null,
    fesnom       varchar(30) collate unicode_ci_ai,
    festipo      smallint default 0 not null check (festipo between 0 and 2),
    fesstrinici  varchar(8),
    fesstrfinal  varchar(8)
);

create index festius_final on festius (prfregistre, fesdatafinal);
-- Whether anybody is away on a date. Each blocked day is a row, so without it a day read every block ever made.
create index festius_dia_final on festius (fesdatafinal);

-- The days on which the whole clinic is closed.
create table dies_festius (
    fesdata date not null primary key,
    fesnom  varchar(20) collate unicode_ci_ai
);

create view wperiodes as
select perregistre, pernom, prfregistre, perinici, perfinal from periodes;

create view whoraris as
select estdiatext, esthora1text, esthora2text, esthora3text, esthora4text, estinterval, perregistre, estdia
from s_estructura;

-- A new period starts with its seven weekdays, none of them worked.
create trigger periodes_weekdays for periodes after insert as
    declare dia integer = 2;
begin
    while (dia <= 8) do
    begin
        insert into s_estructura (estregistre, perregistre, estdia, estdiatext)
        values (next value for c_estructura, new.perregistre, :dia,
                trim(decode(:dia, 2, 'Lunes', 3, 'Martes', 4, 'Miércoles', 5, 'Jueves', 6, 'Viernes', 7, 'Sábado', 'Domingo')));
        dia = dia + 1;
    end
end;

-- Gives a professional a new period whose week is a copy of another period's.
create procedure copiar_horario (prfregistre integer, data_ini date, data_fin date, nom varchar(30), periodo_a_copiar integer)
as
    declare periode integer;
begin
    periode = next value for c_periodes;
    insert into periodes (perregistre, prfregistre, pernom, perinici, perfinal)
    values (:periode, :prfregistre, :nom, :data_ini, :data_fin);

    merge into s_estructura e
    using (select * from s_estructura where perregistre = :periodo_a_copiar) o
    on e.perregistre = :periode and e.estdia = o.estdia
    when matched then update set
        estactivat1 = o.estactivat1, estactivat2 = o.estactivat2, estactivat3 = o.estactivat3,
        esthora1 = o.esthora1, esthora2 = o.esthora2, esthora3 = o.esthora3, esthora4 = o.esthora4,
        esthora1text = o.esthora1text, esthora2text = o.esthora2text,
        esthora3text = o.esthora3text, esthora4text = o.esthora4text,
        estinterval = o.estinterval, estnum1 = o.estnum1, estnum2 = o.estnum2,
        limit_hora = o.limit_hora, limit_mati = o.limit_mati, limit_tarda = o.limit_tarda;
end;

insert into s_boxes (boxregistre, boxnom, boxdescripcion) values (0, '', 'SIN BOX');

insert into s_estructura (estregistre, estdia, estinterval) values (-1, 0, 15);
insert into s_estructura (estregistre, estdia, estinterval) values (-2, 7, 15);

-- The boxes open from Monday to Friday until the clinic says otherwise.
execute block as
begin
    insert into periodes (perregistre, prfregistre, pernom, perinici, perfinal)
    values (0, 0, 'BOXES', date '1900-01-01', date '2999-12-31');
    update s_estructura
    set estactivat1 = '1', estactivat2 = '1', estactivat3 = '1', estinterval = 15, estnum1 = 20, estnum2 = 20,
        esthora1 = 540, esthora2 = 840, esthora3 = 900, esthora4 = 1200,
        esthora1text = '09:00', esthora2text = '14:00', esthora3text = '15:00', esthora4text = '20:00'
    where perregistre = 0 and estdia <= 6;
end;
