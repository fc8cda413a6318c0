-- Appointments that patients book on-line, which the on-line service writes with cita_online '1', the time it
-- booked them in emision, and pendent_confirmar '1' while the clinic has to confirm them.

create index s_citacions_emision on s_citacions (emision);
create index s_citacions_per_confirmar on s_citacions (pendent_confirmar);

-- cites: the on-line appointments booked on that day; pendents: those waiting for confirmation, whatever their day.
create procedure donem_cites_online (data date)
returns (cites integer, pendents integer)
as
begin
    select count(*) from s_citacions
    where emision >= :data and emision < dateadd(1 day to :data) and cita_online = '1' and citacumulada = '0'
    into :cites;
    select count(*) from s_citacions
    where pendent_confirmar = '1' and cita_online = '1' and citacumulada = '0'
    into :pendents;
    suspend;
end;

-- The on-line appointments booked on a day, or waiting for confirmation whatever their day, whose confirmation mark
-- (empty counting as '0') lies between two values.
create procedure citas_online (dia date, desde varchar(1), hasta varchar(1))
returns (citregistre integer, citdata date, cithora varchar(5), pacregistre integer, prfregistre integer,
         emision timestamp, pendent_confirmar varchar(1), pac_historia_visible integer,
         pacnomcomplert varchar(72), prfnomcomplert varchar(102))
as
begin
    for select c.citregistre, c.citdata, c.cithora, c.pacregistre, c.prfregistre, c.emision,
               coalesce(nullif(c.pendent_confirmar, ''), '0'), p.pac_historia_visible, p.pacnomcomplert, f.prfnomcomplert
        from s_citacions c
        left join s_pacients p on p.pacregistre = c.pacregistre
        left join s_professionals f on f.prfregistre = c.prfregistre
        where ((c.emision >= :dia and c.emision < dateadd(1 day to :dia)) or c.pendent_confirmar = '1')
          and c.cita_online = '1' and c.citacumulada = '0'
          and coalesce(nullif(c.pendent_confirmar, ''), '0') between :desde and :hasta
        order by c.citdata, c.cithora
        into :citregistre, :citdata, :cithora, :pacregistre, :prfregistre, :emision, :pendent_confirmar,
             :pac_historia_visible, :pacnomcomplert, :prfnomcomplert
    do
        suspend;
end;

-- The portal where the clinic publishes its agendas; empty until the installation is given one.
insert into parametres_generals (acronim, descripcio, valor_text)
values ('REP2_DOMINI', 'Dirección del portal de agendas y citas on-line', '');
